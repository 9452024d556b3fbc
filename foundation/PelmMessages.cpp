/*
 * Turns questions, notices and errors into a TPromptRequest, hands it to Prompter() and passes
 * back the id of the button chosen. Boxes whose style the caller picks by number go through
 * showBox, which checks the numbers; the fixed questions go through confirmRequest, mostly by way
 * of confirm and confirmed. The error functions all end in ErrorAbort, which shows the box and
 * then calls Abort. Texts given by id are loaded before the request is built.
 */
#include "foundation/PelmMessages.h"

namespace {

// Functions, not globals: boxes may be shown before every static is constructed.
QString confirmCaption() { return QStringLiteral("Confirm"); }
QString informationCaption() { return QStringLiteral("Information"); }
QString errorCaption() { return QStringLiteral("Error"); }

// An unknown style number is thrown as an error instead of being replaced by a default. Being
// noreturn, it lets the switches below end without a return value.
[[noreturn]] void badStyle(const char* column, int value)
{
    throw EFwError(QStringLiteral("Message box %1 %2 is not allowed")
                       .arg(QLatin1String(column))
                       .arg(value));
}

TPromptButtons buttonKind(int value)
{
    switch (value) {
    case mbAbortRetryIgnore: return TPromptButtons::AbortRetryIgnore;
    case mbOK: return TPromptButtons::Ok;
    case mbOKCancel: return TPromptButtons::OkCancel;
    case mbRetryCancel: return TPromptButtons::RetryCancel;
    case mbYesNo: return TPromptButtons::YesNo;
    case mbYesNoCancel: return TPromptButtons::YesNoCancel;
    default: badStyle("button kind", value);
    }
}

// Position (from 0) of the default button among the box's buttons.
int defaultPosition(int value)
{
    if (value < 0 || value > mbDefFourth)
        badStyle("default button", value);
    // 0 and 1 both mean the first button, position 0; 2 means the second, position 1.
    return value == 0 ? 0 : value - 1;
}

TPromptIcon iconKind(int value)
{
    switch (value) {
    // 0 is accepted as the stop icon and 5 as the exclamation icon, besides the named constants.
    case 0:
    case mbIconStop: return TPromptIcon::Stop;
    case mbIconInformation: return TPromptIcon::Information;
    case mbIconExclamation:
    case 5: return TPromptIcon::Exclamation;
    case mbIconQuestion: return TPromptIcon::Question;
    default: badStyle("icon kind", value);
    }
}

// Escape answers Cancel where the box has it, and OK where that is the sole button. For other sets
// the id is 0, as no button can stand for backing out.
int escapeButton(TPromptButtons buttons)
{
    const QList<int> ids = PromptButtonIds(buttons);
    if (ids.contains(idCancel))
        return idCancel;
    return ids == QList<int>{idOK} ? idOK : 0;
}

int showBox(const QString& text, const QString& caption, int kind, int defaultButton,
            int icon, TPromptPlacement placement)
{
    TPromptRequest request;
    request.Kind = TPromptKind::MessageBox;
    request.Text = text;
    request.Caption = caption;
    // The style numbers are converted before the beep and the box, so a bad one throws without the
    // user hearing or seeing anything.
    request.Buttons = buttonKind(kind);
    request.Icon = iconKind(icon);
    const QList<int> ids = PromptButtonIds(request.Buttons);
    // A default past the last button falls back to the first.
    const int position = defaultPosition(defaultButton);
    // A default of 3 is position 2, which a box of two buttons lacks, so its first button is
    // taken.
    request.DefaultButton = position < ids.size() ? ids[position] : ids.front();
    request.EscapeButton = escapeButton(request.Buttons);
    request.Placement = placement;
    Prompter().Beep(TBeepKind::Default);
    return Prompter().Ask(request);
}

TPromptRequest confirmRequest(const QString& text, TPromptButtons buttons, TPromptIcon icon, int defaultButton)
{
    TPromptRequest request;
    request.Kind = TPromptKind::Confirmation;
    request.Text = text;
    request.Caption = icon == TPromptIcon::Information ? informationCaption() : confirmCaption();
    request.Buttons = buttons;
    request.DefaultButton = defaultButton;
    // Escape answers No whatever the default button is, so backing out of a question never agrees
    // to it.
    request.EscapeButton = idNo;
    request.Icon = icon;
    request.Placement = TPromptPlacement::ScreenCentre;
    return request;
}

int confirm(const QString& text, bool beep, TPromptButtons buttons = TPromptButtons::YesNo,
            TPromptIcon icon = TPromptIcon::Question, int defaultButton = idYes)
{
    const TPromptRequest request = confirmRequest(text, buttons, icon, defaultButton);
    if (beep)
        Prompter().Beep(TBeepKind::Default);
    return Prompter().Ask(request);
}

bool confirmed(const QString& text, bool beep)
{
    // Any answer other than Yes counts as a refusal.
    return confirm(text, beep) == idYes;
}

// A question whose Yes destroys data: Enter keeps it.
bool confirmedDestructive(const QString& text)
{
    return confirm(text, true, TPromptButtons::YesNo, TPromptIcon::Question, idNo) == idYes;
}

} // namespace

// The numbers are checked in showBox, which throws EFwError for an unknown one. This variant asks
// for the TopMost placement, while those that load their text by id ask for Foreground.
int ShowMessageBox(const QString& text, const QString& caption, int buttonKind,
                   int defaultButton, int iconKind)
{
    return showBox(text, caption, buttonKind, defaultButton, iconKind,
                   TPromptPlacement::TopMost);
}

int ShowMessageBoxById(int textId, int captionId, int buttonKind, int defaultButton,
                       int iconKind)
{
    return showBox(LoadStr(textId), LoadStr(captionId), buttonKind, defaultButton, iconKind,
                   TPromptPlacement::Foreground);
}

int ShowMessageBoxByIdWithCaption(int textId, const QString& caption, int buttonKind,
                                  int defaultButton, int iconKind)
{
    return showBox(LoadStr(textId), caption, buttonKind, defaultButton, iconKind,
                   TPromptPlacement::Foreground);
}

// Text and caption are filled separately, each from its own argument list.
int ShowMessageBoxFmtById(int textId, int captionId, int buttonKind, int defaultButton,
                          int iconKind, const TFmtArgs& textArgs,
                          const TFmtArgs& captionArgs)
{
    const QString text = LoadStrFmt(textId, textArgs);
    const QString caption = LoadStrFmt(captionId, captionArgs);
    return showBox(text, caption, buttonKind, defaultButton, iconKind,
                   TPromptPlacement::Foreground);
}

bool ConfirmCancelChanges()
{
    return confirmed(QStringLiteral("Changes have been made!\r\nOkay to cancel?"), true);
}

bool ConfirmCancelProcess()
{
    return confirmed(QStringLiteral("Okay to cancel this process?"), true);
}

bool ConfirmDeleteAllReturns()
{
    return confirmedDestructive(QStringLiteral("You are requesting to DELETE all of the selected "
                                               "client's returns!\r\n\r\nAre you sure?"));
}

bool ConfirmDelete(const QString& item, bool askFlag)
{
    // With askFlag off nothing is shown and the answer is yes, so the caller goes on to delete.
    if (!askFlag)
        return true;
    return confirmedDestructive(QStringLiteral("Okay to delete\r\n") + item + u'?');
}

bool ConfirmExit(const QString& name)
{
    return confirmed(QStringLiteral("Okay to exit ") + name + u'?', false);
}

bool ConfirmAddDuplicate(const QString& kind, const QString& value)
{
    const QString text = kind + QStringLiteral(" \"") + value
                         + QStringLiteral("\" is already on file!\r\n\r\n"
                                          "Do you want to add another?");
    // The Information icon also changes the caption to "Information", see confirmRequest. Yes
    // remains the default, as adding destroys nothing.
    return confirm(text, true, TPromptButtons::YesNo, TPromptIcon::Information) == idYes;
}

// Returns the button id because Abort is a third answer besides Yes and No. Callers must compare
// it with the id constants and not use it as a truth value; Escape gives idNo.
int ConfirmPostDuplicateTin(const QString& tin)
{
    return confirm(QStringLiteral("Taxpayer ID \"") + tin
                       + QStringLiteral("\" is already on file!\r\n\r\nOkay to post?"),
                   true, TPromptButtons::YesNoAbort);
}

// The result is a button id, so a caller tests for idYes; the same holds for ConfirmVerifyFile and
// ConfirmImport.
int ConfirmAbortUnfinished(const QString& name)
{
    return confirm(name + QStringLiteral("\r\nhas not finished!\r\n\r\nDo you want to abort?"),
                   false);
}

int ConfirmVerifyFile(const QString& fileName)
{
    // The name is put in capitals for display; the caller's text is unchanged.
    return confirm(QStringLiteral("You are requesting to verify file\r\n\r\n")
                       + fileName.toUpper() + QStringLiteral("\r\n\r\nOkay to proceed?"),
                   false);
}

int ConfirmImport(const QString& text)
{
    return confirm(text + QStringLiteral("\r\n\r\nOkay to import?"), false);
}

bool ConfirmProceed(const QString& text)
{
    return confirmed(text + QStringLiteral("\r\n\r\nOkay to proceed?"), false);
}

bool ConfirmRestore(const QString& text)
{
    return confirmed(text + QStringLiteral("\r\n\r\nOkay to restore?"), false);
}

bool ConfirmQuestion(const QString& text)
{
    return confirmed(text + u'?', true);
}

bool ConfirmQuestionAt(const QString& text, int left, int top)
{
    // Built here rather than through confirm, which always centres the box; the placement has to
    // be replaced before Ask is called.
    TPromptRequest request = confirmRequest(text + u'?', TPromptButtons::YesNo, TPromptIcon::Question, idYes);
    request.Placement = TPromptPlacement::At;
    request.Position = QPoint(left, top);
    Prompter().Beep(TBeepKind::Default);
    return Prompter().Ask(request) == idYes;
}

bool ConfirmAddAnother(const QString& item)
{
    return confirmed(item + QStringLiteral(" has been recorded.\r\nDo you want to add another?"),
                     false);
}

bool ConfirmOperatorAbort()
{
    return confirmed(QStringLiteral("Operator interrupt acknowledged!\r\n\r\nOkay to abort?"),
                     true);
}

// The box is centred when both coordinates are negative. A single negative one is still a
// position: left -5 with top 20 is used as given, which a screen to the left of the main one
// needs.
void ShowInfoAt(const QString& text, int left, int top)
{
    TPromptRequest request;
    request.Kind = TPromptKind::InfoAt;
    request.Text = text;
    request.Caption = informationCaption();
    request.Buttons = TPromptButtons::Ok;
    request.DefaultButton = idOK;
    request.EscapeButton = idOK;
    request.Icon = TPromptIcon::Information;
    // -1, -1 is no position: the box centres on the screen rather than hanging off its corner.
    if (left < 0 && top < 0) {
        request.Placement = TPromptPlacement::ScreenCentre;
    } else {
        request.Placement = TPromptPlacement::At;
        request.Position = QPoint(left, top);
    }
    Prompter().Beep(TBeepKind::Default);
    Prompter().Ask(request);
}

// Adds a closing period unless the text already ends in one or in "!": "File not found" becomes
// "File not found."
QString ErrorBoxText(const QString& text)
{
    if (text.endsWith(u'!') || text.endsWith(u'.'))
        return text;
    return text + u'.';
}

// Abort comes after Ask has returned, so the message has been answered before the operation is
// broken off. The answer is not used, since OK is the one button and Escape gives the same id.
void ErrorAbort(const QString& text)
{
    Prompter().Beep(TBeepKind::Error);
    TPromptRequest request;
    request.Kind = TPromptKind::Error;
    request.Text = ErrorBoxText(text);
    request.Caption = errorCaption();
    request.Buttons = TPromptButtons::Ok;
    request.DefaultButton = idOK;
    request.EscapeButton = idOK;
    request.Icon = TPromptIcon::Stop;
    request.Placement = TPromptPlacement::ScreenCentre;
    Prompter().Ask(request);
    Abort();
}

void ErrorAbortById(int id)
{
    ErrorAbort(LoadStr(id));
}

void ErrorAbortFmtById(int id, const TFmtArgs& args)
{
    ErrorAbort(LoadStrFmt(id, args));
}

// Takes the format text itself, where ErrorAbortFmtById loads it by id; the finished message still
// gets its closing period in ErrorAbort.
void ErrorAbortFmt(const QString& format, const TFmtArgs& args)
{
    ErrorAbort(FormatText(format, args));
}
