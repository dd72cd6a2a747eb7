// Private to the editing grid: its cell editor, a data-entry control whose
// keys the grid sees first, and the delegate that draws its cells.
#pragma once

#include "base/controls/TSuperIO.h"
#include "base/grids/TCustomSuperGrid.h"

#include <QStyledItemDelegate>

class TSuperGridEditor : public TSuperIO {
public:
    TSuperGridEditor(TCustomSuperGrid* grid, QWidget* parent) : TSuperIO(parent), grid_(grid) {}

protected:
    bool EditKeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        if (grid_->EditorKey(key, shift))
            return true;
        // Inside a grid the control never moves on to another field.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
        return TSuperIO::EditKeyDown(key, shift);
    }

private:
    TCustomSuperGrid* grid_;
};

class TSuperGridDelegate : public QStyledItemDelegate {
public:
    explicit TSuperGridDelegate(TCustomSuperGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        grid_->PaintCell(*painter, option, index);
    }

private:
    TCustomSuperGrid* grid_;
};
