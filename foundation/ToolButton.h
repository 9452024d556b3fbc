#pragma once
// A button of the main window's shared tool bar. Its click handler is a slot
// that the active form window fills with its own command and empties again,
// so the main window can tell a bound button from an unbound one.
#include <QString>
#include <QToolButton>
#include <functional>

class TToolButton : public QToolButton {
public:
    explicit TToolButton(const QString& name, QWidget* parent = nullptr);

    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;
    bool HasClickHandler() const { return bool(OnClick); }

    // The whole "short|long" hint (see TStatusPane::SetHint).
    QString Hint() const { return FHint; }
    void SetHint(const QString& hint);

    // The number of the glyph's bitmap resource; 0 when none was loaded.
    int GlyphId() const { return FGlyphId; }
    void SetGlyphId(int id);

protected:
    bool event(QEvent* event) override;

private:
    QString FHint;
    int FGlyphId = 0;
};
