#pragma once
// A small reader of the raw engines' print jobs, so tests check every item
// of a job against the layout tables: dot-matrix jobs as lines of a
// character grid, PCL jobs as the cursor moves of the forms and the texts
// after them (the sequences come from the shared PCL reader).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "tools/PclReader.h"

// ---- Dot matrix ----

struct TDotMatrixStream {
    QStringList Lines; // each without its CR LF
    QString Error;     // the first byte that is neither text, blank nor CR LF
};

inline TDotMatrixStream ReadDotMatrixStream(const QByteArray& bytes)
{
    TDotMatrixStream stream;
    QString line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            stream.Lines << line;
            line.clear();
            ++i;
            continue;
        }
        if (quint8(byte) < 0x20 || byte == 0x7f) {
            if (stream.Error.isEmpty())
                stream.Error = QStringLiteral("control byte %1 at offset %2").arg(quint8(byte)).arg(i);
            continue;
        }
        line += QChar(quint8(byte));
    }
    if (!line.isEmpty() && stream.Error.isEmpty())
        stream.Error = QStringLiteral("the job does not end with CR LF");
    return stream;
}

// ---- PCL ----

// One cursor move of a job (ESC "&a" row "R" then ESC "*p" column "X") with
// the text sent after it, and whether that text was in the small font.
struct TPclMove {
    QByteArray RowText;
    QByteArray ColumnText;
    double Row = 0;
    double Column = 0; // in PCL units of 1/300 inch
    QByteArray Text;
    bool Small = false;
    int Page = -1;     // index of the page start before it
};

struct TPclJob {
    QList<TPclToken> Tokens;
    QList<TPclMove> Moves;
    QList<int> PageStarts;   // token index of each page start
    int Resets = 0;          // ESC "E" outside page starts
    bool EndsWithReset = false;
};

// A page starts with the overlay's bytes, or without one with the page
// set-up of preprinted paper (6 or 8 lines an inch), whose move to 0,0 belongs to the page, not to
// a form.
inline TPclJob ReadPclJob(const QByteArray& bytes, const QByteArray& overlay)
{
    TPclJob job;
    QByteArray data = bytes;
    const QByteArray initPage = QByteArray("\x1b" "E" "\x1b" "&l1x2a0o0e66F" "\x1b" "&a0L" "\x1b" "&l8C");
    // Page starts are marked in the bytes first, so the tokens keep them apart.
    const QByteArray marker("\x1b" "&z9Z");
    if (!overlay.isEmpty())
        data.replace(overlay, marker);
    data.replace(initPage, marker);
    data.replace(QByteArray("\x1b" "E" "\x1b" "&l1x-90u2a0o0e66f6C" "\x1b" "&a0L"), marker); // the four-up's
    job.Tokens = ReadPclTokens(data);
    job.EndsWithReset = !job.Tokens.isEmpty() && job.Tokens.back().Escape && job.Tokens.back().Bytes == "E";
    bool small = false;
    bool skipOrigin = false;
    for (int t = 0; t < job.Tokens.size(); ++t) {
        const TPclToken& token = job.Tokens[t];
        if (token.Escape && token.Bytes == "&z9Z") {
            job.PageStarts << t;
            skipOrigin = overlay.isEmpty();
            continue;
        }
        if (!token.Escape) {
            if (!job.Moves.isEmpty()) {
                job.Moves.back().Text += token.Bytes;
                job.Moves.back().Small = job.Moves.back().Small || small;
            }
            continue;
        }
        if (token.Bytes == "E") {
            ++job.Resets;
            continue;
        }
        if (token.Bytes == "(8U")
            small = true;
        if (token.Bytes == "(11U")
            small = false;
        if (token.Bytes.startsWith("&a") && token.Bytes.endsWith('R') && t + 1 < job.Tokens.size()
            && job.Tokens[t + 1].Escape && job.Tokens[t + 1].Bytes.startsWith("*p")) {
            TPclMove move;
            move.RowText = token.Bytes.mid(2, token.Bytes.size() - 3);
            const QByteArray& column = job.Tokens[t + 1].Bytes;
            move.ColumnText = column.mid(2, column.size() - 3);
            move.Row = move.RowText.toDouble();
            move.Column = move.ColumnText.toDouble();
            move.Page = int(job.PageStarts.size()) - 1;
            ++t;
            if (skipOrigin) {
                skipOrigin = false;
                continue;
            }
            job.Moves << move;
        }
    }
    return job;
}
