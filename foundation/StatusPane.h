#pragma once
// A pane of the main window's status bar: a caption, an optional glyph, a
// "short|long" hint, and click and mouse-enter events that the window fills.
#include <QLabel>
#include <QString>
#include <functional>

class TStatusPane : public QLabel {
public:
    explicit TStatusPane(const QString& name, QWidget* parent = nullptr);

    // The whole "short|long" hint: the short part is the tool tip, the long
    // part goes to the message pane while the mouse is over the pane.
    QString Hint() const { return FHint; }
    void SetHint(const QString& hint);

    // Glyph panes show a picture of the menu images, by number; -1 is none.
    int GlyphIndex() const { return FGlyphIndex; }
    void SetGlyphIndex(int index);
    bool GlyphVisible() const { return FGlyphVisible; }
    void SetGlyphVisible(bool visible);

    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowGlyph();

    QString FHint;
    int FGlyphIndex = -1;
    bool FGlyphVisible = false;
};

// The picture of a menu image; empty when the program has none of that number.
QPixmap MenuImage(int index);
