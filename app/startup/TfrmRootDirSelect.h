// The root-folder prompt: the offered roots, a custom folder with a folder
// button, and whether a custom folder joins the offered ones.
#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TRootDirList;

class TfrmRootDirSelect : public QDialog {
    Q_OBJECT
public:
    TfrmRootDirSelect(TRootDirList& list, const QString& root, QWidget* parent = nullptr);
    QString Folder() const;

    QListWidget* lbRegistry = nullptr;
    QLineEdit* sioEgyeni = nullptr;
    QCheckBox* cbValaszthato = nullptr;
    QAction* aFRendben = nullptr;
    QAction* aFPardon = nullptr;
    QAction* aFTorol = nullptr;

public slots:
    void lbRegistryClick();
    void aFRendbenExecute();
    void aFTorolExecute();
    void sioEgyeniButtonClick();
    void UpdateActions();

private:
    void FillList();
    TRootDirList& list_;
};

// Shows the prompt; the program installs it as the start-up's prompt.
bool ShowRootDirPrompt(TRootDirList& list, QString& folder);
