#pragma once
// An invisible 2-by-2 marker at the bottom-right corner of a window: the first
// time the window is shown, its client size is set from the marker's position,
// so the window keeps its designed size relative to its contents.
#include <QPointer>
#include <QWidget>

class TAutoSize : public QWidget {
    Q_OBJECT
public:
    // `parent` is the window or a control on it. Throws std::runtime_error
    // when the window already carries a marker.
    explicit TAutoSize(QWidget* parent);
    ~TAutoSize() override;

    // Client width = marker left + width, client height = marker top + height,
    // in the window's coordinates.
    virtual void AdjustOwnerSize();

    bool Adjusted() const { return FAdjusted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QPointer<QWidget> FOwner;
    bool FAdjusted = false;
};
