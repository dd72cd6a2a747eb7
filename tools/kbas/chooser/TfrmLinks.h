// "Lásd még...": one topic picked from the database's topic tree. Each use
// fills the tree again from the top level; a level is read when its node
// opens. Private topics, and with them their subtrees, show only with the
// private-topics right. "&Hozzáadás" (for the see-also page only) hands the
// pick over at once and stays open.
#pragma once

#include "tools/kbas/data/KbaFiles.h"

#include <QByteArray>
#include <QDialog>
#include <QIcon>
#include <QString>

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kbas {

struct TChosenTopic {
    QByteArray Id;
    QString Caption;
    int Image = -1;
};

class TfrmLinks : public QDialog {
    Q_OBJECT
public:
    // images: the main window's image list by index.
    TfrmLinks(TKbaFiles& files, std::function<uint32_t()> rights, std::function<QIcon(int)> images,
              QWidget* parent = nullptr);

    // The top-level topics; run before each use.
    void LoadTree();
    // Opens the path down to the topic and selects it; an id not reached
    // from the top level selects nothing.
    void SelectTopic(const QByteArray& id);
    // The pick of "&Rendben" or "&Hozzáadás".
    TChosenTopic Result() const { return result_; }

    QTreeWidget* tvTopics;
    QPushButton* btnok;
    QPushButton* btncancel;
    QPushButton* btnAdd;

signals:
    // "&Hozzáadás" picked Result().
    void Added();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddChildren(QTreeWidgetItem* parent, const QByteArray& parentId);
    void Expand(QTreeWidgetItem* item);
    bool Pick();

    TKbaFiles& files_;
    std::function<uint32_t()> rights_;
    std::function<QIcon(int)> images_;
    TChosenTopic result_;
};

} // namespace kbas
