#pragma once
// A small web server on 127.0.0.1 for the browser's tests: pages by path, over
// TLS with a throw-away certificate made for the test program (or plain http),
// and every request recorded with its body. Each answer closes its connection.
#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <memory>

class QTcpSocket;

class TLocalTlsServer : public QObject {
public:
    explicit TLocalTlsServer(bool tls = true);
    ~TLocalTlsServer() override;

    // "https://<host>:<port>" (or http) without a trailing slash.
    QString Origin(const QString& host = QStringLiteral("127.0.0.1")) const;
    QString HostEntry() const; // "127.0.0.1:<port>"
    // Serves the page at the path (without query); others get 404.
    void Page(const QString& path, const QByteArray& html);
    // Serves the bytes at the path as a file to save under that name.
    void File(const QString& path, const QByteArray& bytes, const QString& fileName);
    // Requests of the path are read but never answered: the page keeps loading.
    void Hold(const QString& path) { m_held << path; }
    // "GET /path?query" or "POST /path body", in order of arrival.
    QStringList Requests() const { return m_requests; }

    // The certificate every TLS server of the program uses.
    static QSslCertificate Certificate();

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);

    bool m_tls;
    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, QByteArray> m_pages;
    QHash<QString, std::pair<QByteArray, QString>> m_files;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QStringList m_requests;
    QStringList m_held;
};
