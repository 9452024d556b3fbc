// The workstation setup's entry point. No command-line argument is read.
#include <QApplication>

#include "setup/uFWCS2012.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    return application.exec();
}
