#include "foundation/StrTable.h"

#include <QFile>
#include <QHash>

static void initResources() { Q_INIT_RESOURCE(resources); }

namespace {

QString unescape(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw[i + 1];
            if (next == u'r') { out += u'\r'; ++i; continue; }
            if (next == u'\\') { out += u'\\'; ++i; continue; }
        }
        out += raw[i];
    }
    return out;
}

const QHash<int, QString>& table()
{
    static const QHash<int, QString> entries = [] {
        initResources();
        QHash<int, QString> map;
        QFile file(QStringLiteral(":/strings.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return map;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype tab = line.indexOf('\t');
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            if (ok)
                map.insert(id, unescape(QString::fromLatin1(line.mid(tab + 1))));
        }
        return map;
    }();
    return entries;
}

} // namespace

QString LoadStr(int id)
{
    return table().value(id);
}
