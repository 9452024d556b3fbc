#pragma once
// The filer's own copy B instructions as the instructions page prints them:
// the client's text wrapped at the page's width in the window's face.
#include <QFont>
#include <QStringList>

// The wrapping width in pixels of the face below.
inline constexpr int kInstructionLinesWidth = 672;
// How many lines the page has room for ("~INS1" to "~INS25").
inline constexpr int kInstructionLinesPrinted = 25;

// Arial of 11 pixels, the face of the window's OMB panel.
QFont InstructionLinesFont();
// The text's lines as a word-wrapping box `width` pixels wide shows them in
// `font`: each paragraph broken between words (a word too long for a line
// within it), trailing blanks dropped, an empty paragraph an empty line.
QStringList WrapInstructionLines(const QString& text, const QFont& font, int width = kInstructionLinesWidth);
