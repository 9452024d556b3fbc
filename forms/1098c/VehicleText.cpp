/*
 * Splits one text of make, model and year into three boxes, and joins three boxes into one text in
 * that same order.
 */
#include "forms/1098c/VehicleText.h"

#include <QRegularExpression>
#include <QStringList>

TVehicleText SplitVehicleText(const QString& text)
{
    const QString trimmed = text.trimmed();
    QString words = trimmed;
    words.remove(u'"');
    words.remove(u',');
    // Two blanks in a row are one separator: "FORD  TAURUS 2004" keeps its model.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = words.split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    // "Ford, Taurus, 2004" gives year 2004, make Ford and model Taurus. A lone word goes into the
    // model as typed, its quotes and commas kept.
    return {parts.last(), parts.first(), parts.size() >= 2 ? parts.at(1) : trimmed};
}

QString JoinedVehicleText(const QString& year, const QString& make, const QString& model)
{
    QStringList parts;
    for (const QString& part : {make, model, year})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(u' ');
}
