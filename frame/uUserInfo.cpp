/*
 * Displays the creation and last update stamps of a dataset's current record in four labels.
 * ShowUserInformation passes the record state to the window first, then the four values, and
 * finally runs the dialog. Each setter sends its text through Shown, which swaps it for a fixed
 * notice while the state is Insert, so the order of these calls matters.
 */
#include "frame/uUserInfo.h"

#include "foundation/Prompter.h"
#include "platform/Field.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TfmUserInfo* fmUserInfo = nullptr;

namespace {

QLabel* UserInfoValue(QWidget* parent, const char* name, const char* hint)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(QString::fromLatin1(hint));
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

// Adding the labels to this layout makes the group box their parent instead of the dialog; Qt's
// parent chain still deletes them with the window.
QGroupBox* UserInfoGroup(QWidget* parent, const QString& title, QLabel* user, QLabel* date)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(user);
    layout->addWidget(date);
    return group;
}

} // namespace

TfmUserInfo::TfmUserInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmUserInfo"));
    setWindowTitle(QStringLiteral("User Information"));
    gsCreateUser = UserInfoValue(this, "gsCreateUser", "User who created the selected form");
    gsCreateDate = UserInfoValue(this, "gsCreateDate", "Creation date");
    gsUpdateUser = UserInfoValue(this, "gsUpdateUser", "User who last updated the selected form");
    gsUpdateDate = UserInfoValue(this, "gsUpdateDate", "Date last updated");
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(UserInfoGroup(this, QStringLiteral(" Created by "), gsCreateUser, gsCreateDate));
    layout->addWidget(UserInfoGroup(this, QStringLiteral(" Updated by "), gsUpdateUser, gsUpdateDate));
    layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
}

// The state is looked at when a setter runs. Changing it later does not rewrite labels that are
// already filled.
QString TfmUserInfo::Shown(const QString& text) const
{
    return FRecordState == TDataSetState::Insert ? QStringLiteral("NOT YET POSTED") : text;
}

void TfmUserInfo::SetCreateUser(const QString& user) { gsCreateUser->setText(Shown(user)); }
void TfmUserInfo::SetUpdateUser(const QString& user) { gsUpdateUser->setText(Shown(user)); }
void TfmUserInfo::SetCreateDate(const QDateTime& when) { gsCreateDate->setText(Shown(FormatStamp(when))); }
void TfmUserInfo::SetUpdateDate(const QDateTime& when) { gsUpdateDate->setText(Shown(FormatStamp(when))); }

QString TfmUserInfo::FormatStamp(const QDateTime& when)
{
    // An invalid time becomes an empty text, so a record without a stamp shows a blank label.
    if (!when.isValid())
        return {};
    // United States names whatever the regional settings.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // AP switches hh to the twelve-hour clock with a leading zero: 14:07:09 is shown as 02:07:09
    // PM.
    return us.toString(when, QStringLiteral("dddd, MMMM d, yyyy @ hh:mm:ss AP"));
}

void ShowUserInformation(TDataSet& table, TfmUserInfo& window)
{
    window.SetRecordState(table.State());
    const auto text = [&table](const char* name) {
        // A table without this column yields an empty text instead of the error FieldByName would
        // raise.
        TField* field = table.FindField(QString::fromLatin1(name));
        return field ? field->AsString() : QString();
    };
    const auto stamp = [&table](const char* name) {
        TField* field = table.FindField(QString::fromLatin1(name));
        // A missing or null field becomes an invalid QDateTime, which FormatStamp turns into an
        // empty text.
        return field && !field->IsNull() ? field->AsDateTime() : QDateTime();
    };
    window.SetCreateUser(text("CreateUser"));
    window.SetCreateDate(stamp("CreateDate"));
    window.SetUpdateUser(text("UpdateUser"));
    window.SetUpdateDate(stamp("UpdateDate"));
    // The window is reused, but all four labels have just been rewritten, so nothing of an earlier
    // record is left in it.
    Prompter().RunDialog(window);
}

#include "moc_uUserInfo.cpp"
