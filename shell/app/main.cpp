// The program's entry point.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "foundation/PelmSystem.h"
#include "foundation/StrTable.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // One copy per user: a second start brings the running copy forward and ends.
    if (IsSingleInstanceRunning(QStringLiteral("FW2012-") + GetWindowsUserName()))
        return 0;
    QMainWindow window;
    window.setWindowTitle(LoadStr(100));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
