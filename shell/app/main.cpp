// The program's entry point.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "foundation/StrTable.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(LoadStr(100));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
