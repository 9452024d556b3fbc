#pragma once
// The bytes of a new e-file written straight to the disk, past the page
// cache, in large aligned stretches on a thread of their own while the next
// stretch is gathered: a file of gigabytes otherwise costs the run more in
// the system's page work (pages allocated, cleared, copied, written back)
// than in building its records. The rest that does not fill an aligned block
// goes through the page cache at the end.
#include <QtGlobal>
#include <future>
#include <memory>

class TEfileDirectWrite {
public:
    // Writes on the open file from its start when its file system takes
    // direct writes; null when it does not.
    static std::unique_ptr<TEfileDirectWrite> Start(int handle);
    explicit TEfileDirectWrite(int handle);
    ~TEfileDirectWrite(); // waits for the stretch under way
    TEfileDirectWrite(const TEfileDirectWrite&) = delete;
    TEfileDirectWrite& operator=(const TEfileDirectWrite&) = delete;

    // False when a stretch handed on earlier failed.
    bool Append(const char* data, size_t length);
    // Waits for the last stretch, writes the rest through the page cache and
    // leaves the file to ordinary writes; false when a write failed.
    bool Finish();
    // The bytes written and handed on so far: where the file goes on.
    qint64 End() const { return FOffset + qint64(FFilled); }

private:
    // A stretch's room, mapped on huge pages where the system gives them:
    // a run's first pass over a fresh room otherwise takes a fault a page.
    class TBuffer {
    public:
        TBuffer();
        ~TBuffer();
        TBuffer(TBuffer&& other) noexcept;
        TBuffer& operator=(TBuffer&& other) noexcept;
        char* get() const { return FData; }
        explicit operator bool() const { return FData != nullptr; }

    private:
        char* FMap = nullptr;
        size_t FMapSize = 0;
        char* FData = nullptr;
    };
    bool HandOn();
    bool Wait();

    int FHandle;
    TBuffer FFill, FSpare;
    size_t FFilled = 0;
    qint64 FOffset = 0; // where the stretch being filled goes
    // Last, so that it is waited for before the buffers go.
    std::future<bool> FWriting;
};
