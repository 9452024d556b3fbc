/*
 * Answers a browser's requests from tables of pages and files that a test fills in, and keeps a
 * list of what was asked. The constructor starts listening at once. Accepted sockets are wired to
 * onReadable, which gathers bytes until a whole request is there, records it, then answers and
 * closes or, for a held path, leaves the socket open. The gathered bytes live in m_pending, keyed
 * by socket, until the socket is destroyed.
 */
#include "LocalTlsServer.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <stdexcept>

namespace {

struct TTestIdentity {
    QSslCertificate Certificate;
    QSslKey Key;
};

// Made once per test program with the openssl tool: a key and a self-signed
// certificate for 127.0.0.1 and localhost, valid for a day.
const TTestIdentity& TestIdentity()
{
    static const TTestIdentity identity = [] {
        // The directory and both files vanish when the lambda returns, so the key and certificate
        // are read into memory before that.
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        const QString certificate = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
        // waitForFinished also gives false when openssl cannot be started, so a machine without
        // the tool ends up here too.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make the test certificate");
        QFile keyFile(key), certificateFile(certificate);
        keyFile.open(QIODevice::ReadOnly);
        certificateFile.open(QIODevice::ReadOnly);
        return TTestIdentity{QSslCertificate(certificateFile.readAll(), QSsl::Pem),
                             QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem)};
    }();
    return identity;
}

QByteArray TlsServerFile(const QByteArray& bytes, const QString& fileName)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\""
        + fileName.toUtf8() + "\"\r\nCache-Control: no-store\r\nContent-Length: " + QByteArray::number(bytes.size())
        + "\r\nConnection: close\r\n\r\n" + bytes;
}

QByteArray TlsServerAnswer(int status, const QByteArray& body)
{
    const QByteArray reason = status == 200 ? "OK" : "Not Found";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

TLocalTlsServer::TLocalTlsServer(bool tls) : m_tls(tls)
{
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(TestIdentity().Certificate);
        configuration.setPrivateKey(TestIdentity().Key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // A TLS socket joins the pending queue only once its handshake is done, so onConnection gets
    // sockets ready for plain reads and writes.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &TLocalTlsServer::onConnection);
    // Port 0 lets the system pick a free port; Origin and HostEntry ask the server for the one it
    // got.
    m_server->listen(QHostAddress::LocalHost, 0);
}

TLocalTlsServer::~TLocalTlsServer()
{
    // Its sockets go first, while the table they leave is still there.
    m_server.reset();
}

QSslCertificate TLocalTlsServer::Certificate()
{
    return TestIdentity().Certificate;
}

QString TLocalTlsServer::Origin(const QString& host) const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + host + u':'
        + QString::number(m_server->serverPort());
}

QString TLocalTlsServer::HostEntry() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_server->serverPort());
}

void TLocalTlsServer::Page(const QString& path, const QByteArray& html)
{
    m_pages.insert(path, html);
}

void TLocalTlsServer::File(const QString& path, const QByteArray& bytes, const QString& fileName)
{
    m_files.insert(path, {bytes, fileName});
}

void TLocalTlsServer::onConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The pointer serves only as a key here, since the socket is already being destroyed.
        // Without the removal a later socket at the same address would start with the old one's
        // bytes.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
        // Bytes that came before readyRead was connected may raise no further signal, so they are
        // read now.
        if (socket->bytesAvailable() > 0)
            onReadable(socket);
    }
}

void TLocalTlsServer::onReadable(QTcpSocket* socket)
{
    QByteArray& data = m_pending[socket];
    data += socket->readAll();
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = data.left(end).split('\n');
    qsizetype length = 0;
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    // A request may come in pieces, so nothing happens until head, blank line and body are all
    // there. For "POST /a HTTP/1.1", "Content-Length: 3" and the body "x=1", end is 35 and 35 + 4
    // + 3 = 42 bytes are needed.
    if (data.size() < end + 4 + length)
        return;
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    const QByteArray body = data.mid(end + 4, length);
    const QString method = QString::fromLatin1(start.value(0));
    const QString target = QString::fromLatin1(start.value(1));
    m_requests << (method == QLatin1String("POST") ? method + u' ' + target + u' ' + QString::fromUtf8(body)
                                                   : method + u' ' + target);
    // Pages are looked up without the query, though the recorded request keeps it: /a?x=1 finds
    // /a.
    const QString path = QUrl(target).path();
    data.clear();
    // The request is already recorded by now, so Requests() shows held paths too.
    if (m_held.contains(path))
        return;
    if (m_files.contains(path))
        socket->write(TlsServerFile(m_files.value(path).first, m_files.value(path).second));
    else
        socket->write(m_pages.contains(path) ? TlsServerAnswer(200, m_pages.value(path))
                                             : TlsServerAnswer(404, "<html></html>"));
    // Closes only after the written answer has gone out; disconnected then deletes the socket,
    // which clears its m_pending entry.
    socket->disconnectFromHost();
}
