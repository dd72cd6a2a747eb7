// The designer's form: every field and button painted from its definition,
// none a control of its own, so that a form of hundreds of fields opens about
// as fast as its records are read. The designer handles the mouse and keys.
#pragma once

#include "app/tasks/data/PPForms.h"

#include <QRect>
#include <QWidget>

#include <vector>

namespace tasks {

class TFormCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TFormCanvas(QWidget* parent = nullptr);

    // The form's fields in their tab order; painted in it, the last on top.
    std::vector<TFormField> Fields;
    // The index of the selected field; -1 for none.
    int Selected = -1;

    // The box a field takes on the canvas, at its stored corner.
    static QRect BoxOf(const TFormField& field);
    // The index of the field on top at the point; -1 for none.
    int FieldAt(const QPoint& at) const;
    // Grown to hold every field, never below its first size.
    void Fit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintEdit(QPainter& painter, const TFormField& field, const QRect& box) const;
    void PaintButton(QPainter& painter, const TFormField& field, const QRect& box);
};

} // namespace tasks
