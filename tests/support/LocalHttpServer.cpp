/*
 * Answers HTTP requests on the loopback address from a table of fixed responses keyed by the exact
 * request target. Bytes gather in a buffer per socket until the blank line that ends the request
 * head; the request is then recorded, looked up and answered on the same socket. An answer either
 * goes out whole and closes the connection, or is split and its tail kept for ReleaseHeld. The
 * work hangs on socket signals, so an event loop must run in the server's thread.
 */
#include "support/LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

void finish(QTcpSocket* socket, const QByteArray& bytes)
{
    socket->write(bytes);
    socket->disconnectFromHost(); // after the bytes are written
}

} // namespace

TLocalHttpServer::TLocalHttpServer()
{
    // Port 0 lets the system choose a free port, which BaseUrl reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] { onConnection(); });
}

TLocalHttpServer::~TLocalHttpServer()
{
    // The sockets outlive the members they report to.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
        QObject::disconnect(socket, nullptr, this, nullptr);
}

QString TLocalHttpServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

void TLocalHttpServer::Route(const QString& target, const TResponse& response)
{
    m_routes.insert(target, response);
}

void TLocalHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The key is an address that a later socket may reuse, so leftover bytes must go with the
        // socket.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    }
}

void TLocalHttpServer::onReadable(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // The head may arrive in pieces; what has come so far stays buffered for the next readyRead.
    if (end < 0)
        return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.clear();
    const QString method = QString::fromLatin1(requestLine.value(0));
    const QString target = QString::fromLatin1(requestLine.value(1));
    m_requests.append(method + u' ' + target);
    answer(socket, target);
}

void TLocalHttpServer::answer(QTcpSocket* socket, const QString& target)
{
    const auto route = m_routes.constFind(target);
    const TResponse response = route != m_routes.cend() ? *route : TResponse{404, "not here"};
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' + reasonPhrase(response.Status)
        + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
        + QByteArray::number(response.Body.size()) + "\r\nConnection: close\r\n\r\n";
    // For the body "21.01", HoldAfter 2 sends "21" and holds ".01", while -1 or 5 sends everything
    // now. Content-Length is 5 either way, so the client knows that more is due.
    if (response.HoldAfter < 0 || response.HoldAfter >= response.Body.size()) {
        finish(socket, head + response.Body);
        return;
    }
    socket->write(head + response.Body.left(response.HoldAfter));
    socket->flush();
    m_held.append({socket, response.Body.mid(response.HoldAfter)});
}

void TLocalHttpServer::ReleaseHeld()
{
    // Emptying the list first keeps a second call from sending a tail twice.
    const QList<THeld> held = std::exchange(m_held, {});
    for (const THeld& part : held)
        if (part.Socket)
            finish(part.Socket, part.Rest);
}
