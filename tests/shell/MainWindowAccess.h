#pragma once
// What the shell's tests see of the main window beyond its public members:
// its widgets by object name, its state flags and a few steps of its commands.
#include <QObject>

#include "shell/Main.h"

class TfwMainTestAccess {
public:
    static bool& StartupComplete(TfwMain& main) { return main.StartupComplete; }
    static bool& FormsDivisionOffered(TfwMain& main) { return main.FormsDivisionOffered; }
    static bool TipOffered(const TfwMain& main) { return main.TipOffered; }
    static bool WelcomePending(const TfwMain& main) { return main.WelcomePending; }
    static const TStartedProgram& Calculator(const TfwMain& main) { return main.Calculator; }

    // Steps of its commands that the tests run on their own.
    static void UpdateCommandState(TfwMain& main) { main.UpdateCommandState(); }
    static void RefreshChildSettings(TfwMain& main) { main.RefreshChildSettings(); }
    static void OpenProgramDocument(TfwMain& main, const QString& fileName) { main.OpenProgramDocument(fileName); }
    static void CreateProgramShortcut(TfwMain& main, int folder, const QString& placeName)
    {
        main.CreateProgramShortcut(folder, placeName);
    }
    static void DeleteProgramShortcut(TfwMain& main, int folder, const QString& placeName)
    {
        main.DeleteProgramShortcut(folder, placeName);
    }
    static void CreateUpdateShortcut(TfwMain& main, const QString& installerFile, const QString& password,
                                     const QString& version)
    {
        main.CreateUpdateShortcut(installerFile, password, version);
    }
    static void DeleteUpdateShortcut(TfwMain& main) { main.DeleteUpdateShortcut(); }

    // The form windows' side.
    static void SetClosing(TfwMain& main) { main.SetClosing(true); }
    static void RefreshFormsMenu(TfwMain& main) { main.RefreshFormsMenu(); }
    static QStringList& AcceptedFormPasswords(TfwMain& main) { return main.AcceptedFormPasswords(); }
    static QString EncodeIntelligentMailBarcode(const TfwMain& main, const QString& barcodeId,
                                                const QString& serviceTypeId, const QString& mailerId,
                                                const QString& zip, const QString& zipExt,
                                                const QString& deliveryPoint, bool foreign)
    {
        return main.EncodeIntelligentMailBarcode(barcodeId, serviceTypeId, mailerId, zip, zipExt, deliveryPoint,
                                                 foreign);
    }
};

// The main window's child of that object name and type; nullptr when none.
template <class T>
T* MainChild(const TfwMain& main, const char* name)
{
    for (QObject* child : main.findChildren<QObject*>(QLatin1String(name)))
        if (auto* typed = dynamic_cast<T*>(child))
            return typed;
    return nullptr;
}
