#pragma once
// Returns with a value in every box, for looking at the form images and for
// timing their printing: a form's table in a data file of its own, the
// token values of a made-up payer, and the copies' images from the packed
// form-image file.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "frame/FormDescription.h"
#include "frame/FormTokens.h"

class QPainter;
class TDatabase;
class TGridPrinter;
class TTable;

class TSampleReturns {
public:
    // `count` returns of the form, each with every box of its copy A filled.
    TSampleReturns(const TFormDescription& form, int count);
    ~TSampleReturns();

    TTable& Table() { return *FTable; }
    // The token values of the current return and the made-up payer.
    TFormTokenSources Sources();

    // An image of the packed file; empty when it has none of that name.
    static QByteArray LoadImage(const QString& formImageFile, const QString& name);
    // The current return's image `name` in its place on the page.
    void PlayImage(QPainter& painter, const TGridPrinter& grid, const QByteArray& svg, const TImagePlace& place,
                   double slotTop);

private:
    const TFormDescription& FForm;
    QTemporaryDir FDir;
    std::unique_ptr<TDatabase> FDatabase;
    std::unique_ptr<TTable> FTable;
    TRecipientAddressRecord FRecipient;
    TRecipientAddressRecord FSecond; // the second person's block, when the form has one
};
