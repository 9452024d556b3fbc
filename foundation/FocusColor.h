#pragma once
// Colours the edit that has the focus, so the preparer sees at a glance where
// typing goes. The main window carries the one instance.
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

#include <QWidget>

class TFocusColor : public QObject {
    Q_OBJECT
public:
    explicit TFocusColor(QObject* parent = nullptr);
    ~TFocusColor() override;

    bool Active() const { return FActive; }
    // Switching off gives the coloured edit its own colours back.
    void SetActive(bool active);

    QColor BackgroundColor = QColor(0, 255, 255); // aqua
    QColor ForegroundColor = QColor(0, 0, 0);

    // The edit now coloured; nullptr when none.
    QWidget* ColouredEdit() const { return FEdit; }

private:
    void FocusChanged(QWidget* previous, QWidget* current);
    void ActiveFormChanged();
    void Colour(QWidget* edit);
    void Restore();

    bool FActive = false;
    QPointer<QWidget> FEdit;
    QPalette FSavedPalette;
    bool FHadOwnPalette = false;
    QMetaObject::Connection FFocusConnection;
};
