// "Felület információ": what the active window is made of (name, class,
// caption, position, size, the menu code that opened it), a tree of its
// controls and of its menus with their properties, and, on request, the mouse
// position with the control under it. Shift+Ctrl+F12 opens it. It changes
// nothing in the inspected window.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLineEdit;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

// Opens an inspector on the active window; nothing when there is none.
void ShowFormInfo();

// Where the inspector keeps its layout: a program with a layout store of
// its own (the knowledge base) installs it; by default the form placement.
// save: false when the inspector is made, true when it goes.
using TFormInfoLayout = std::function<void(QWidget* inspector, bool save)>;
void SetFormInfoLayout(TFormInfoLayout layout);

class TfrmFormInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFormInfo(QWidget* inspected);
    ~TfrmFormInfo() override;

    QLineEdit* FormName;
    QLineEdit* FormClass;
    QLineEdit* FormCaption;
    QLineEdit* FormPosition;
    QLineEdit* FormSize;
    QLineEdit* FormMenu;
    QTreeWidget* tvComponents;
    QLabel* CompName;
    QTreeWidget* lvComponents;
    QTreeWidget* tvMenus;
    QLabel* MenuName;
    QTreeWidget* lvMenus;
    QCheckBox* cbMouseEvents;
    QStatusBar* StatusBar;

    QWidget* Inspected() const { return inspected_; }
    // The property rows of an object: name and value text, "On..." left out.
    static QList<QPair<QString, QString>> PropertyRows(const QObject* object);
    // The node of the control in the component tree.
    QTreeWidgetItem* NodeOf(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFormData();
    void FillComponents();
    void FillMenus();
    void ShowProperties(QTreeWidgetItem* node, QTreeWidget* list, QLabel* title);
    void CopyToClipboard(QWidget* source);

    QPointer<QWidget> inspected_;
};
