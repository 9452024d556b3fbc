/*
 * Lays out a bevelled content area that takes the spare width, with a column of buttons beside it
 * that derived dialogs can extend.
 */
#include "frame/OKCANCL2.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/DialogPlacement.h"

TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dialog"));
    resize(384, 179);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    FContent = new QVBoxLayout(Bevel1);
    CreateOkCancel(this, QStringLiteral("OK"), OKBtn, CancelBtn);
    FButtons = new QVBoxLayout;
    FButtons->addWidget(OKBtn);
    FButtons->addWidget(CancelBtn);
    FButtons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Bevel1, 1);
    layout->addLayout(FButtons);
}

void TOKRightDlg::AddButton(QPushButton* button)
{
    // The last item is the stretch, so inserting before it keeps added buttons directly under
    // Cancel, in the order of the calls.
    FButtons->insertWidget(FButtons->count() - 1, button);
}

#include "moc_OKCANCL2.cpp"
