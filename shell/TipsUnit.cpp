/*
 * Shows a tip window and keeps its place between runs in the settings. Execute reads the stored
 * state, fills the form, runs it and stores what the form then holds; the tips themselves come
 * from a text resource, one per line.
 */
#include "shell/TipsUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPalette>

#include "platform/RegSettings.h"
#include "shell/FormTips.h"

// Stands outside any namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initTipsResources() { Q_INIT_RESOURCE(resources); }

namespace {

const QString kShowAtStart = QStringLiteral("ShowAtStart");
const QString kLastTip = QStringLiteral("LastTip");

} // namespace

TTips::TTips() : TipBackground(QApplication::palette().color(QPalette::Base)) {}

// The part of RegistryKey before the first separator: "FORMWELL\Tips" gives "FORMWELL" here and
// "Tips" in section(). Forward slashes count as separators too.
QString TTips::rootKey() const
{
    const QString key = QString(RegistryKey).replace(u'/', u'\\');
    return key.section(u'\\', 0, 0);
}

QString TTips::section() const
{
    const QString key = QString(RegistryKey).replace(u'/', u'\\');
    return key.section(u'\\', 1);
}

bool TTips::ReadSettings()
{
    const RegSettings settings(rootKey());
    const bool showAtStart = settings.ReadBool(section(), kShowAtStart, true);
    // The index is 16 bits: the tip after 65535 is tip 0.
    TheLastTip = settings.ValueExists(section(), kLastTip)
        ? quint16(settings.ReadInteger(section(), kLastTip, -1) + 1)
        : quint16(0);
    return showAtStart;
}

void TTips::WriteSettings(bool showAtStart, quint16 tipIndex)
{
    RegSettings settings(rootKey());
    settings.WriteBool(section(), kShowAtStart, showAtStart);
    settings.WriteInteger(section(), kLastTip, tipIndex);
    settings.Flush();
}

bool TTips::Execute()
{
    TTipForm form;
    form.SetHeader(Header);
    form.setWindowTitle(Title);
    form.SetTipBackground(TipBackground);
    // ReadSettings also sets TheLastTip, so it must run before the tip index is chosen.
    form.chShowTips->setChecked(ReadSettings());
    form.SetTips(Tips);
    // The remainder brings an index beyond the list back into it, such as 12 with 10 tips giving
    // 2; an empty list would mean dividing by zero.
    if (!Tips.isEmpty())
        form.SetTipIndex(quint16(TheLastTip % Tips.size()));
    const int result = m_runModal ? m_runModal(form) : form.exec();
    // Stored however the window was closed, so the next start moves on from the tip last shown.
    WriteSettings(form.chShowTips->isChecked(), form.TipIndex());
    return result == QDialog::Accepted;
}

QStringList FormwellTips()
{
    initTipsResources();
    QFile file(QStringLiteral(":/tips/tips.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList tips;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Trimming also drops the carriage return of a CR LF line; blank lines are no tips.
        const QString tip = QString::fromUtf8(line).trimmed();
        if (!tip.isEmpty())
            tips.append(tip);
    }
    return tips;
}

void SetUpFormwellTips(TTips& tips)
{
    tips.RegistryKey = QStringLiteral("FORMWELL\\Tips");
    tips.Title = QStringLiteral("Formwell's Tip of the Day");
    tips.Header = QStringLiteral("Tax Form Preparation for");
    tips.Tips = FormwellTips();
}
