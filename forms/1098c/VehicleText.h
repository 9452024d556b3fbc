#pragma once
// Last year's single "Make, Model, Year" text of a donated vehicle split into
// this year's three boxes (the roll forward and the IRSTAX import of 2011).
#include <QString>

struct TVehicleText {
    QString Year;  // box 2a: the last word
    QString Make;  // box 2b: the first word
    QString Model; // box 2c: the second word; a single word fills all three
};

// Quotes and commas are dropped and a run of blanks is one separator; an
// empty text fills no box.
TVehicleText SplitVehicleText(const QString& text);

// Boxes 2b, 2c and 2a joined by a blank, as the Locate grid shows them.
QString JoinedVehicleText(const QString& year, const QString& make, const QString& model);
