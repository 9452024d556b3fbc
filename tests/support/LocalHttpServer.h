#pragma once
// A small HTTP server on 127.0.0.1 for tests of the update service: it serves
// fixed answers by request target and records every request, so a test can
// check exactly what the program asked for without touching the network.
//
//   TLocalHttpServer server;
//   server.Route("/CheckVersion.php?Alias=FW2012", {200, "21.01"});
//   ... code under test against server.BaseUrl() ...
//   EXPECT_EQ(server.Requests(), QStringList{"GET /CheckVersion.php?Alias=FW2012"});
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

class TLocalHttpServer : public QObject {
public:
    struct TResponse {
        int Status = 200;
        QByteArray Body;
        // Sends only this many bytes of the body, then waits for
        // ReleaseHeld(); -1 sends it all at once.
        qint64 HoldAfter = -1;
    };

    TLocalHttpServer();
    ~TLocalHttpServer() override;

    // "http://127.0.0.1:<port>/"
    QString BaseUrl() const;
    // Answers a request target (path and query); others get 404.
    void Route(const QString& target, const TResponse& response);
    // "GET /path?query", in order of arrival.
    QStringList Requests() const { return m_requests; }
    // Sends the rest of every held answer.
    void ReleaseHeld();

private:
    struct THeld {
        QPointer<QTcpSocket> Socket;
        QByteArray Rest;
    };

    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& target);

    QTcpServer m_server;
    QHash<QString, TResponse> m_routes;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QStringList m_requests;
    QList<THeld> m_held;
};
