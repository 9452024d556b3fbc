/*
 * Shows a table of countries and their codes in a two-column, read-only grid that stays on top of
 * other windows. LoadGrid walks the table and keeps each record's bookmark in its grid row, and
 * SelectCurrentCountry later compares those bookmarks to find the row of the table's current
 * record. Key presses on the grid pass through eventFilter, where a letter moves the table first
 * and the selection after it. The table's cursor is shared state: filling the grid or typing a
 * letter moves it for whoever else uses that table.
 */
#include "shell/uCountryCodes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/FWDMod.h"

TfwCountryCodes* fwCountryCodes = nullptr;

namespace {

constexpr int kCountryCodesWidth = 277;
constexpr int kCountryCodesMinHeight = 304;

} // namespace

TfwCountryCodes::TfwCountryCodes(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("fwCountryCodes"));
    setWindowTitle(QStringLiteral("FIPS 10-4 Country Codes") + QStringLiteral(" (") + QStringLiteral("2012")
                   + QStringLiteral(")"));
    setFixedWidth(kCountryCodesWidth);
    setMinimumHeight(kCountryCodesMinHeight);
    resize(kCountryCodesWidth, kCountryCodesMinHeight);

    CountryGrid = new QTableWidget(0, 2, this);
    CountryGrid->setObjectName(QStringLiteral("CountryGrid"));
    CountryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CountryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CountryGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CountryGrid->verticalHeader()->hide();
    CountryGrid->setHorizontalHeaderLabels({QStringLiteral("Country"), QStringLiteral("Code")});
    CountryGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QFont bold = CountryGrid->horizontalHeader()->font();
    bold.setBold(true);
    CountryGrid->horizontalHeader()->setFont(bold);
    CountryGrid->setColumnWidth(0, 214);
    CountryGrid->setColumnWidth(1, 36);
    CountryGrid->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CountryGrid);
}

TfwCountryCodes::~TfwCountryCodes()
{
    // The global pointer may name another instance by now, so it is cleared only when it still
    // points here.
    if (fwCountryCodes == this)
        fwCountryCodes = nullptr;
}

// Yields null when no table was set and the data module does not exist, so callers test the result
// before use.
TTable* TfwCountryCodes::Country() const
{
    if (FCountry)
        return FCountry;
    return FWDM ? &FWDM->Country : nullptr;
}

void TfwCountryCodes::SetCountryTable(TTable* country)
{
    FCountry = country;
    LoadGrid();
}

void TfwCountryCodes::LoadGrid()
{
    CountryGrid->setRowCount(0);
    TTable* country = Country();
    if (!country || !country->Active())
        return;
    int row = 0;
    for (country->First(); !country->Eof(); country->Next(), ++row) {
        CountryGrid->insertRow(row);
        CountryGrid->setItem(row, 0, new QTableWidgetItem(country->FieldByName(QStringLiteral("Country")).AsString()));
        auto* code = new QTableWidgetItem(country->FieldByName(QStringLiteral("Code")).AsString());
        code->setTextAlignment(Qt::AlignCenter);
        CountryGrid->setItem(row, 1, code);
        // The bookmark sits on the first column's item only, which is where SelectCurrentCountry
        // reads it.
        CountryGrid->item(row, 0)->setData(Qt::UserRole, country->GetBookmark());
    }
    // The walk ends past the last record, so the table goes back to its first one and the
    // selection follows.
    country->First();
    SelectCurrentCountry();
}

void TfwCountryCodes::SelectCurrentCountry()
{
    TTable* country = Country();
    if (!country || !country->Active() || country->IsEmpty())
        return;
    const TBookmark current = country->GetBookmark();
    for (int row = 0; row < CountryGrid->rowCount(); ++row)
        if (CountryGrid->item(row, 0)->data(Qt::UserRole).toByteArray() == current) {
            CountryGrid->selectRow(row);
            return;
        }
}

bool TfwCountryCodes::CountryGridKeyPress(QChar key)
{
    TTable* country = Country();
    // Only the plain letters A to Z count, in either case: 'f' searches as "F", while a digit is
    // left to the grid.
    if (!country || !country->Active() || !((key >= u'A' && key <= u'Z') || (key >= u'a' && key <= u'z')))
        return false;
    country->FindNearest({QString(key.toUpper())});
    SelectCurrentCountry();
    return true;
}

void TfwCountryCodes::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LoadGrid(); // the databases may have been reconnected since
    emit VisibilityChanged(true);
}

void TfwCountryCodes::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit VisibilityChanged(false);
}

bool TfwCountryCodes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CountryGrid && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrow keys carry no text, so they fall through to the grid's own handling, as does a
        // letter typed while the table is closed.
        if (text.size() == 1 && CountryGridKeyPress(text.front()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_uCountryCodes.cpp"
