// The icon container window "Kontener": the containers of one kind as large
// icons with editable captions, added, renamed, changed and deleted in the
// record file KONTENER.
#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class TXButton;
class TTerm;
class TTopMan;

namespace crm {

class TContainerStore;

class TIcoForm : public QWidget {
    Q_OBJECT
public:
    explicit TIcoForm(QWidget* owner);
    ~TIcoForm() override;

    // The drop-down item (the kind): refills the list with that kind.
    void SelectKind(int index);
    int Kind() const;
    QListWidget& List() const { return *xlist_; }

    // "&Uj", "&Törlés" and "Tulajdonságok" on the selected item.
    void NewContainer();
    void DeleteContainer();
    void EditProperties();

protected:
    // The first kind when none was chosen before the window shows.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void Renamed(QListWidgetItem* item);
    int SelectedId() const;

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TContainerStore> store_;
    std::unique_ptr<TTerm> term_;
    QComboBox* cbCsoport_;
    QListWidget* xlist_;
    TXButton* btnUj_;
    TXButton* btnTorles_;
    TXButton* btnPardon_;
    QMenu* popup_;
    bool filling_ = false;
};

// The window for the menu code ICON.
QWidget* CreateIcoForm(QWidget* owner);

// The container window over the active form, modal, on the drop-down item
// kind - 1 (4 the kind "CRM").
void OpenIconContainer(int kind);

// Registers the menu code ICON.
void RegisterIconFunctions();

} // namespace crm
