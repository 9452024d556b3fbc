#pragma once
// The W-2 and W-3 pages of the form proof: every image of the W-2's copies,
// the 4-up, the pressure-seal mailer and the W-3 in the places the print run
// gives them, each token replaced by a sample value of its printed width.
#include <QString>

class QPainter;
class QPdfWriter;

// Appends the pages; `first` is cleared once a page was drawn.
void ProofW2Forms(QPdfWriter& writer, QPainter& page, const QString& imageFile, bool& first);

// The W-2c's copies A and B and the W-3c, likewise.
void ProofW2CForms(QPdfWriter& writer, QPainter& page, const QString& imageFile, bool& first);
