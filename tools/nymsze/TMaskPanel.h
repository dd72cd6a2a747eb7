// A field box of the mask editor: a memo showing the field's text, with the
// field's stored values beside the control's own geometry, font and text.
// Positions are those of the page's canvas, which is the picture's own
// coordinate system, so they do not depend on scrolling.
#pragma once

#include "base/masks/TMaskFile.h"

#include <QPlainTextEdit>
#include <QPoint>

namespace nymsze {

class TMaskPanel : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxText = 255;

    explicit TMaskPanel(QWidget* canvas);

    // Everything but the text, place and font lives here; those three are the control's.
    TMaskField Stored;

    void SetField(const TMaskField& field);
    TMaskField Field() const;
    bool Bordered() const { return bordered_; }
    void SetBordered(bool bordered);
    bool IsStyleBox() const { return Stored.name.startsWith(u"$SpecPanel"); }

signals:
    void Pressed(nymsze::TMaskPanel* panel, bool growing);
    // The drag ended; whether the box moved.
    void Released(nymsze::TMaskPanel* panel, bool moved);
    void ContextMenuAsked(nymsze::TMaskPanel* panel, QPoint global);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ApplyLook();

    bool bordered_ = false;
    bool dragging_ = false;
    QPoint grab_;
    QPoint startPos_;
};

// The look the stored colour gives: 0x00BBGGRR, or a system colour (0x80...)
// drawn by its palette role.
QColor MaskColor(uint32_t value);
uint32_t MaskColorValue(const QColor& color);

} // namespace nymsze
