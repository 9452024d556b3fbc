#pragma once
// The one way between the portal pages and the window. The page side is a
// script of the program that runs in a world of its own (page scripts can
// neither see nor call it), installed as each document is created: it watches
// the login fields and reports their values as they change and on submit,
// and fills the fields with values it receives as data.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QWebEngineScript;

class TPortalBridge : public QObject {
    Q_OBJECT
public:
    explicit TPortalBridge(QObject* parent = nullptr);

    // The name under which the page's script finds this object.
    static QString ChannelName();
    // The script, injected into the program's world of every main document.
    static QWebEngineScript PageScript();

    // A document's script is connected; returns a fill waiting for it ("" none).
    std::function<QString(const QUrl& page, const QString& document)> OnPageReady;
    // The watched fields' values of a document; kind "typed" or "submit".
    std::function<void(const QString& kind, const QUrl& page, const QString& forms)> OnPageValues;

    // Called by the page's script.
    Q_INVOKABLE QString pageReady(const QString& href, const QString& document);
    Q_INVOKABLE void pageValues(const QString& kind, const QString& href, const QString& document,
                                const QString& forms);

signals:
    // {"origin": ..., "fields": [[name, value], ...]}: the script fills only
    // when its page has that origin.
    void fillRequested(const QString& data);
};
