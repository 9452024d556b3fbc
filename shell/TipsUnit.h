#pragma once
// The tip of the day: shows the tips one at a time in TTipForm and remembers,
// per user, which tip was shown last and whether tips are wanted at start.
//
// Values under RegistryKey (its first part is the settings' root key, the
// rest the section): "ShowAtStart" (Boolean, true when missing) and
// "LastTip" (the index shown last, 0 to 65535).
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class TTipForm;

class TTips {
public:
    TTips();

    QString RegistryKey = QStringLiteral("PELM\\Tips");
    QColor TipBackground; // the window colour unless set
    QString Title = QStringLiteral("Tip of the Day");
    QString Header = QStringLiteral("Header information area");
    QStringList Tips;
    quint16 TheLastTip = 0; // the index of the tip to show next

    int TipsCount() const { return int(Tips.size()); }

    // Returns ShowAtStart and sets TheLastTip to the tip after LastTip (0 when
    // none is stored).
    bool ReadSettings();
    void WriteSettings(bool showAtStart, quint16 tipIndex);
    // Shows the window modally; true unless it was closed without a result.
    bool Execute();

    // Runs the window modally and returns its result; exec() unless replaced.
    using TModalRunner = std::function<int(TTipForm&)>;
    void SetModalRunner(TModalRunner runner) { m_runModal = std::move(runner); }

private:
    QString rootKey() const;
    QString section() const;

    TModalRunner m_runModal;
};

// The program's tips, in order.
QStringList FormwellTips();
// The main window's instance: its key, caption, heading and tips.
void SetUpFormwellTips(TTips& tips);
