#include "efile/EfileDirectWrite.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Offsets, lengths and memory of direct writes are multiples of this; a file
// system wanting a coarser alignment gets no direct writes.
constexpr size_t kDirectWriteAlign = 4096;
// Large stretches keep the disk busy with few waits and few threads.
constexpr size_t kDirectWriteStretch = size_t(8) << 20;
constexpr size_t kDirectWriteRoom = kDirectWriteStretch + kDirectWriteAlign;

bool DirectWriteAligned(unsigned alignment)
{
    return alignment > 0 && kDirectWriteAlign % alignment == 0;
}

bool DirectWriteTaken(int handle)
{
    struct statx info {};
    if (::statx(handle, "", AT_EMPTY_PATH, STATX_DIOALIGN, &info) != 0 || !(info.stx_mask & STATX_DIOALIGN))
        return false;
    return DirectWriteAligned(info.stx_dio_offset_align) && DirectWriteAligned(info.stx_dio_mem_align);
}

bool DirectWriteSetFlag(int handle, bool direct)
{
    const int flags = ::fcntl(handle, F_GETFL);
    return flags >= 0 && ::fcntl(handle, F_SETFL, direct ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
}

bool DirectWriteAll(int handle, const char* data, size_t length, qint64 offset)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t written = ::pwrite(handle, data + done, length - done, off_t(offset + qint64(done)));
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

// Huge pages are this large and aligned so.
constexpr size_t kDirectWriteHugePage = size_t(2) << 20;

} // namespace

TEfileDirectWrite::TBuffer::TBuffer()
{
    const size_t size = kDirectWriteRoom + kDirectWriteHugePage;
    void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        return;
    FMap = static_cast<char*>(map);
    FMapSize = size;
    const auto at = reinterpret_cast<uintptr_t>(FMap);
    FData = FMap + ((kDirectWriteHugePage - at % kDirectWriteHugePage) % kDirectWriteHugePage);
    // A hint: without huge pages the room works as well, a fault a page.
    ::madvise(FData, kDirectWriteRoom, MADV_HUGEPAGE);
}

TEfileDirectWrite::TBuffer::~TBuffer()
{
    if (FMap)
        ::munmap(FMap, FMapSize);
}

TEfileDirectWrite::TBuffer::TBuffer(TBuffer&& other) noexcept
    : FMap(std::exchange(other.FMap, nullptr)), FMapSize(std::exchange(other.FMapSize, 0)),
      FData(std::exchange(other.FData, nullptr))
{
}

TEfileDirectWrite::TBuffer& TEfileDirectWrite::TBuffer::operator=(TBuffer&& other) noexcept
{
    std::swap(FMap, other.FMap);
    std::swap(FMapSize, other.FMapSize);
    std::swap(FData, other.FData);
    return *this;
}

std::unique_ptr<TEfileDirectWrite> TEfileDirectWrite::Start(int handle)
{
    if (handle < 0 || !DirectWriteTaken(handle) || !DirectWriteSetFlag(handle, true))
        return nullptr;
    auto direct = std::make_unique<TEfileDirectWrite>(handle);
    if (!direct->FFill || !direct->FSpare) {
        DirectWriteSetFlag(handle, false);
        return nullptr;
    }
    return direct;
}

TEfileDirectWrite::TEfileDirectWrite(int handle) : FHandle(handle) {}

TEfileDirectWrite::~TEfileDirectWrite() { Wait(); }

bool TEfileDirectWrite::Append(const char* data, size_t length)
{
    while (length > 0) {
        const size_t part = std::min(length, kDirectWriteRoom - FFilled);
        std::memcpy(FFill.get() + FFilled, data, part);
        FFilled += part;
        data += part;
        length -= part;
        if (FFilled >= kDirectWriteStretch && !HandOn())
            return false;
    }
    return true;
}

// The aligned part of the full buffer goes to the thread; its rest begins the next.
bool TEfileDirectWrite::HandOn()
{
    if (!Wait())
        return false;
    const size_t aligned = FFilled - FFilled % kDirectWriteAlign;
    std::memcpy(FSpare.get(), FFill.get() + aligned, FFilled - aligned);
    std::swap(FFill, FSpare);
    try {
        FWriting = std::async(std::launch::async, DirectWriteAll, FHandle, FSpare.get(), aligned, FOffset);
    } catch (const std::system_error&) {
        // No thread to be had: this stretch is written while the run waits.
        if (!DirectWriteAll(FHandle, FSpare.get(), aligned, FOffset))
            return false;
    }
    FOffset += qint64(aligned);
    FFilled -= aligned;
    return true;
}

bool TEfileDirectWrite::Wait() { return !FWriting.valid() || FWriting.get(); }

bool TEfileDirectWrite::Finish()
{
    const bool written = Wait() && DirectWriteSetFlag(FHandle, false)
                         && DirectWriteAll(FHandle, FFill.get(), FFilled, FOffset);
    FOffset += qint64(FFilled);
    FFilled = 0;
    return written;
}
