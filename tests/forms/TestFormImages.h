#pragma once
// Test form images packed into the program's image file in place of the shipped ones.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "platform/Database.h"
#include "platform/Table.h"

// A test image: its name as a marker, then each text on a line of its own.
inline QByteArray TestFormImage(const QString& name, const QStringList& texts, double width, double height,
                                double fontSize, double lineStep)
{
    QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 %1 %2' "
                                 "font-family='Liberation Mono' font-size='%3'>")
                      .arg(width)
                      .arg(height)
                      .arg(fontSize);
    const QStringList lines = QStringList{QStringLiteral("IMG-") + name} + texts;
    for (int i = 0; i < lines.size(); ++i)
        svg += QStringLiteral("<text x='0.1' y='%1'>%2</text>").arg(lineStep + lineStep * i).arg(lines[i]);
    return (svg + QStringLiteral("</svg>")).toUtf8();
}

// Copies the shipped image file to `images` and puts `rows` (name, SVG) in it,
// replacing images of the same name. False when the file cannot be copied.
inline bool PackTestFormImages(const QString& images, const QList<std::pair<QString, QByteArray>>& rows)
{
    QDir().mkpath(QFileInfo(images).absolutePath());
    if (!QFile::copy(QStringLiteral(FW_FORM_IMAGE_FILE), images))
        return false;
    QFile::setPermissions(images, QFile::ReadOwner | QFile::WriteOwner);
    TDatabase db(images);
    db.open();
    TTable forms(&db);
    forms.SetTableName(QStringLiteral("Forms"));
    forms.SetIndexName(QStringLiteral("IX_FORMID"));
    forms.Open();
    for (const auto& [name, svg] : rows) {
        if (forms.FindKey({name}))
            forms.Edit();
        else {
            forms.Append();
            forms.FieldByName(QStringLiteral("FormID")).SetAsString(name);
        }
        forms.FieldByName(QStringLiteral("EMF")).SetAsBlob(svg);
        forms.Post();
    }
    forms.Close();
    db.close();
    return true;
}

// Takes the image `name` out of the image file `images`, as a form whose image is not drawn.
inline void DropTestFormImage(const QString& images, const QString& name)
{
    QFile::setPermissions(images, QFile::ReadOwner | QFile::WriteOwner);
    TDatabase db(images);
    db.open();
    TTable forms(&db);
    forms.SetTableName(QStringLiteral("Forms"));
    forms.SetIndexName(QStringLiteral("IX_FORMID"));
    forms.Open();
    if (forms.FindKey({name}))
        forms.Delete();
    forms.Close();
    db.close();
}
