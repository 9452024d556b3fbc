#pragma once
// A prompter for tests: answers every box from a script and records what the
// program asked, so no test waits on a modal window.
//
//   TScopedScriptedPrompter prompter;       // installed until the end of scope
//   prompter.Answer(idYes).Answer(idNo);    // the next two boxes
//   ... code under test ...
//   EXPECT_EQ(prompter.Count(), 2);
//   EXPECT_EQ(prompter.Last().Text, "Okay to proceed?");
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

#include "foundation/Prompter.h"
#include "QtPrinters.h"

class QPrinter;
class QPrintDialog;

class TScriptedPrompter : public TPrompter {
public:
    using TResponder = std::function<int(const TPromptRequest&)>;
    // Fills and closes a dialog the program runs; returns its result.
    using TDialogHandler = std::function<int(QDialog&)>;

    // Queues the answers of the next boxes, in order.
    TScriptedPrompter& Answer(int buttonId);
    TScriptedPrompter& Answer(std::initializer_list<int> buttonIds);
    // Answers boxes once the queue is empty; the default 0 presses each
    // box's default button.
    TScriptedPrompter& SetDefaultAnswer(int buttonId);
    // Decides the answers of boxes once the queue is empty (overrides the
    // default answer); pass an empty function to remove it.
    TScriptedPrompter& SetResponder(TResponder responder);

    // The next file dialog chooses this path; an empty path cancels it.
    TScriptedPrompter& AnswerFile(const QString& path);
    // The next input box returns this text; std::nullopt cancels it.
    TScriptedPrompter& AnswerInput(std::optional<QString> text);
    // The next dialog run through RunDialog is handed to this function. A dialog
    // run with none queued is rejected, and the test fails.
    TScriptedPrompter& OnDialog(TDialogHandler handler);
    // The next print dialog is handed to this function (which sets the
    // printer up, for example to a PDF file) and returns whether it was
    // confirmed. One with none queued is cancelled, and the test fails.
    using TPrintSetupHandler = std::function<bool(QPrinter&)>;
    TScriptedPrompter& OnPrintSetup(TPrintSetupHandler handler);

    int Ask(const TPromptRequest& request) override;
    void Beep(TBeepKind kind) override;
    bool AskFile(const TFileRequest& request, QString& chosen) override;
    bool AskInput(const TInputRequest& request, QString& value) override;
    // A print dialog (AskPrintSetup) goes to the print handlers, any other to
    // the dialog handlers.
    int RunDialog(QDialog& dialog) override;
    // The captions of the print dialogs asked, in order.
    const QStringList& PrintSetups() const { return printSetups_; }

    const std::vector<TFileRequest>& FileRequests() const { return fileRequests_; }
    const std::vector<TInputRequest>& InputRequests() const { return inputRequests_; }
    // The object names (or, without one, the titles) of the dialogs run, in order.
    const QStringList& Dialogs() const { return dialogs_; }

    // What the program asked and beeped, in order.
    const std::vector<TPromptRequest>& Requests() const { return requests_; }
    // Whether any message shown so far holds the text.
    bool Told(const QString& text) const
    {
        for (const TPromptRequest& request : requests_)
            if (request.Text.contains(text))
                return true;
        return false;
    }
    const std::vector<TBeepKind>& Beeps() const { return beeps_; }
    int Count() const { return int(requests_.size()); }
    const TPromptRequest& Last() const; // fails the test when nothing was asked
    QStringList Texts() const;
    int PendingAnswers() const { return int(answers_.size()); }
    // Forgets the requests, beeps and queued answers.
    void Clear();

private:
    bool AnswerPrintSetup(QPrintDialog& dialog);

    std::deque<int> answers_;
    int defaultAnswer_ = 0;
    TResponder responder_;
    std::vector<TPromptRequest> requests_;
    std::vector<TBeepKind> beeps_;
    std::deque<QString> fileAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<TDialogHandler> dialogHandlers_;
    std::vector<TFileRequest> fileRequests_;
    std::vector<TInputRequest> inputRequests_;
    QStringList dialogs_;
    std::deque<TPrintSetupHandler> printHandlers_;
    QStringList printSetups_;
};

// Installs a prompter for the current scope and puts the previous one back.
class TPrompterInstaller {
public:
    explicit TPrompterInstaller(TPrompter& prompter);
    ~TPrompterInstaller();
    TPrompterInstaller(const TPrompterInstaller&) = delete;
    TPrompterInstaller& operator=(const TPrompterInstaller&) = delete;

private:
    TPrompter* previous_;
};

// A scripted prompter that installs itself for its own lifetime.
class TScopedScriptedPrompter : public TScriptedPrompter {
public:
    TScopedScriptedPrompter() : installer_(*this) {}

private:
    TPrompterInstaller installer_;
};

// Readable names in test failure messages.
const char* PromptKindName(TPromptKind kind);
const char* PromptButtonsName(TPromptButtons buttons);
const char* PromptIconName(TPromptIcon icon);
const char* PromptPlacementName(TPromptPlacement placement);
const char* BeepKindName(TBeepKind kind);

// GoogleTest printers, found by argument-dependent lookup.
inline void PrintTo(TPromptKind kind, std::ostream* os) { *os << PromptKindName(kind); }
inline void PrintTo(TPromptButtons b, std::ostream* os) { *os << PromptButtonsName(b); }
inline void PrintTo(TPromptIcon icon, std::ostream* os) { *os << PromptIconName(icon); }
inline void PrintTo(TPromptPlacement p, std::ostream* os) { *os << PromptPlacementName(p); }
inline void PrintTo(TBeepKind kind, std::ostream* os) { *os << BeepKindName(kind); }
