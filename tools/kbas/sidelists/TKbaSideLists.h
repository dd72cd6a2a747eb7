// The pages of a topic's keywords, see-also links and attached files: each
// list with its buttons, the rights they need and their refusals. Loaded
// when a topic is shown, written back in one transaction when it is left.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/sidelists/KbaSideLists.h"

#include <QObject>

#include <functional>

class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kbas {

class TfrmLinks;

class TKbaSideLists : public QObject {
    Q_OBJECT
public:
    // The lists are the main window's; the pages made here hold them.
    TKbaSideLists(TKbaFiles& files, std::function<uint32_t()> rights, QTreeWidget* keywords, QTreeWidget* links,
                  QTreeWidget* attached, QObject* parent);

    QWidget* KeywordPage() const { return keywordPage_; }
    QWidget* LinkPage() const { return linkPage_; }
    QWidget* FilePage() const { return filePage_; }
    // The tab captions with their counts go on these pages of the tabs.
    void SetTabs(QTabWidget* tabs) { tabs_ = tabs; }
    // The topic chooser that "&Hozzáadás" of the see-also page opens.
    void SetChooser(TfrmLinks* chooser) { chooser_ = chooser; }

    // The lists of the topic (an alias's own); a missing file asks whether
    // its record goes.
    void Load(const QByteArray& topicId);
    // The lists written back for the topic loaded last; false (with the
    // record file's box) leaves every record as it was.
    bool Save();
    // Nothing shown: the lists emptied, nothing to save.
    void Clear();
    QByteArray ShownId() const { return shownId_; }
    // The keyword menu's "Törlés" follows the text's read-only state.
    void SetTextEditable(bool editable);

    void AddKeyword();
    void DeleteKeyword();
    void ModifyKeyword();
    void AddLink();
    void DeleteLink();
    // The file chosen by the dialog, or the one given.
    void AddFile(const QString& chosen = QString());
    void RemoveFileFromList();
    void DeleteFile();

    QPushButton* btnKeyAdd;
    QPushButton* btnKeyDelete;
    QPushButton* btnKeyModify;
    QPushButton* btnLinkAdd;
    QPushButton* btnLinkDelete;
    QPushButton* btnFileAdd;
    QPushButton* btnFileRemove;
    QPushButton* btnFileDelete;
    QMenu* pmKeywords;

signals:
    // A see-also row was double-clicked.
    void JumpRequested(const QByteArray& topicId);
    // The see-also rows changed: their paths are to be filled.
    void LinksChanged();

private:
    bool Allowed(uint32_t right, const QString& refusal) const;
    bool TopicShown() const;
    void AddFileRow(const QString& path);
    void AddLinkRow(const QByteArray& topicId);
    // A picked topic listed unless it is there; remembered for the next pick.
    void AppendLink(const QByteArray& id);
    void Removed(QTreeWidget* list);
    void UpdateButtons();
    void UpdateCaptions();

    TKbaFiles& files_;
    std::function<uint32_t()> rights_;
    QTreeWidget* keywords_;
    QTreeWidget* links_;
    QTreeWidget* attached_;
    QWidget* keywordPage_;
    QWidget* linkPage_;
    QWidget* filePage_;
    QTabWidget* tabs_ = nullptr;
    TfrmLinks* chooser_ = nullptr;
    QAction* keyDeleteItem_ = nullptr;
    QByteArray shownId_;
    QByteArray lastLink_;
    bool allFilesPresent_ = true;
    bool textEditable_ = false;
};

} // namespace kbas
