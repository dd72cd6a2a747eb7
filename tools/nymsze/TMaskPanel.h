// The mask editor's fields and the page canvas that shows them. A field is
// no control of its own: the canvas paints every field of its page (text,
// colours, border) over the picture and the item rows, and one edit control
// lies over the field being edited. A page of hundreds of fields so opens
// about as fast as its records are read.
// Positions are those of the canvas, which is the picture's own coordinate
// system, so they do not depend on scrolling.
#pragma once

#include "base/masks/TMaskFile.h"

#include <QFont>
#include <QImage>
#include <QPlainTextEdit>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

namespace nymsze {

// A field box: the box it is shown at beside the field's other stored values.
class TMaskPanel {
public:
    static constexpr int kMaxText = 255;

    // Everything but the place, which is Box.
    TMaskField Stored;
    QRect Box;

    void SetField(const TMaskField& field);
    TMaskField Field() const;
    bool Bordered() const { return bordered_; }
    void SetBordered(bool bordered) { bordered_ = bordered; }
    // The total rows' look is kept in fields that are never shown.
    bool IsStyleBox() const { return Stored.name.startsWith(u"$SpecPanel"); }
    QFont Font() const;
    Qt::Alignment Alignment() const;

private:
    bool bordered_ = false;
};

class TPageCanvas;

// The one edit control over the field being edited: its typing goes to the
// field's text, its mouse presses select and drag the field as the canvas's do.
class TFieldEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TFieldEdit(QWidget* parent);
    // Lays the control over the field on its canvas, or hides it (nullptr).
    void Edit(TMaskPanel* panel);
    TMaskPanel* Editing() const { return panel_; }

signals:
    void TextEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TPageCanvas* Canvas() const;
    TMaskPanel* panel_ = nullptr;
};

// A page: the picture at its own size, the item rows below the first and
// every field of the page, in creation order.
class TPageCanvas : public QWidget {
    Q_OBJECT
public:
    TPageCanvas(const TMaskPage& settings, QWidget* parent);
    QImage Picture;
    void SetPicture(const QImage& picture);

    TMaskPanel* Add(const TMaskField& field);
    void Remove(TMaskPanel* panel);
    void Clear();
    std::vector<TMaskPanel*> Fields() const;
    // The shown field on top at the point, or nullptr.
    TMaskPanel* FieldAt(QPoint at) const;

    // The mouse on a field, from the canvas or the edit control over it.
    void Press(TMaskPanel* panel, Qt::KeyboardModifiers modifiers, QPoint global);
    bool Drag(QPoint global);
    bool Release();

signals:
    void BackgroundPressed();
    void Pressed(nymsze::TMaskPanel* panel, bool growing);
    // The drag ended; whether the box moved.
    void Released(nymsze::TMaskPanel* panel, bool moved);
    // The box follows the mouse.
    void Moving(nymsze::TMaskPanel* panel);
    void ContextMenuAsked(nymsze::TMaskPanel* panel, QPoint global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const TMaskPage& settings_;
    std::vector<std::unique_ptr<TMaskPanel>> fields_;
    TMaskPanel* dragged_ = nullptr;
    QPoint grab_;
    QPoint startPos_;
};

// The look the stored colour gives: 0x00BBGGRR, or a system colour (0x80...)
// drawn by its palette role.
QColor MaskColor(uint32_t value);
uint32_t MaskColorValue(const QColor& color);

} // namespace nymsze
