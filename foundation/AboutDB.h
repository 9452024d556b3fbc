#pragma once
// Which data file the program works on and in what state: the engine's
// version, folder and file, table count and size, a pending transaction, and
// whether the connection is open, read-only or exclusive.
#include <QDialog>
#include <QTimer>

class QLabel;
class TAutoSize;
class TDatabase;

class TAboutFormwellDB : public QDialog {
    Q_OBJECT
public:
    // `password` is the connection's password setting; an empty one makes an
    // unconnected file read "(NOT AUTHORIZED)".
    explicit TAboutFormwellDB(TDatabase& database, const QString& password = QString(),
                              QWidget* parent = nullptr);
    ~TAboutFormwellDB() override;

    // Icon ids of the connection state: 34 and 35 blink while not connected,
    // 36 read-only or exclusive, 37 connected.
    int IconId() const { return FIconId; }

    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label1 = nullptr;   // connection state
    QLabel* Label2 = nullptr;   // engine version
    QLabel* Label3 = nullptr;   // alias
    QLabel* Label6 = nullptr;   // table count
    QLabel* Label7 = nullptr;   // file size
    QLabel* Label9 = nullptr;   // folder
    QLabel* Label11 = nullptr;  // file and transaction state
    QLabel* Image1 = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* AddLabel(const char* name, const QString& text, const QRect& geometry);
    void BuildControls();
    void FormCreate(TDatabase& database, const QString& password);
    void ShowFileSize(const QString& fileName);
    void ShowIcon(int id, const QString& hint);
    void Timer1Timer();

    int FIconId = 0;
    int FBlink = 0;
    TAutoSize* AutoSize1 = nullptr;
};

// The window while it is open, or null.
extern TAboutFormwellDB* AboutFormwellDB;
