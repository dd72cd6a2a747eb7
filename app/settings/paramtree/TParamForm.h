// The parameter-file tree editor: a parameter file's sections and lines in
// a tree, each line's value entered as its description in INIPARAM.DAT
// says, written back at once; users' own sections added, lines deleted, and
// the file opened as text. Lines the tree does not show survive every save.
#pragma once

#include "app/settings/paramtree/ParamFileTree.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QGroupBox;
class QLabel;
class QAction;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TBorvikaSugo;
class TCikkLista;
class TFokszamok;
class TKontirLis;
class TParamBoxPanel;
class TSuperIO;
class TTopFile;
class TTopMan;
class TUgyfLis;
class TXButton;

// What INIPARAM.DAT says of a key; Found is false without a record.
struct TParamDescription {
    bool Found = false;
    QChar ValueType = u's';
    int MaxLength = 0;
    QStringList Choices;
    QString TopicId;
    int EditorKind = 1;
    bool Numbered = false;
};

class TParamForm : public QDialog {
    Q_OBJECT
public:
    // The folder without its trailing "/" and the file name; the tree is
    // built when the window is shown.
    TParamForm(QWidget* owner, const QString& folder, const QString& fileName);
    ~TParamForm() override;

    QTreeWidget* IniTree;
    QTextEdit* Rich;
    QLabel* StatusBar;
    QGroupBox* GroupBox1;
    TSuperIO* SioType1;
    // The value's own chooser beside it: a file, a folder or a colour, by kind.
    TXButton* XButton;
    QGroupBox* GroupBox2;
    std::array<QCheckBox*, 15> BizTipBox{};
    // A user, a voucher type and a date.
    QGroupBox* GroupBox3;
    TSuperIO* SioFelh;
    TXButton* BtnFelh;
    TSuperIO* SioBtip;
    TSuperIO* SioDat;
    QGroupBox* GroupBox4;
    TSuperIO* SioPasw1;
    TSuperIO* SioPasw2;
    // A user, a process box and the excluded boxes.
    TParamBoxPanel* GroupBox5;
    QAction* MnuNewUserSection;
    QAction* MnuNewUserParam;
    QAction* MnuNewListSection;
    QAction* MnuNewListItem;
    QAction* MnuNumbered;
    QAction* MnuDelete;
    QAction* MnuFind;
    // The knowledge base: the selected key's topic ("Ismerettár").
    TBorvikaSugo* Help;

    QString FilePath() const;
    const TParamFileTree& Tree() const { return tree_; }
    // The description the selected line is edited by.
    const TParamDescription& Description() const { return description_; }

    // Reads the file again and shows its lines.
    void BuildTree();
    // "&Mentés" of the value panel; false when nothing was stored.
    bool SaveValue();
    void NewUserSection();
    // "Új user paraméter": the lines of the tree offered to the selected
    // user section.
    void NewUserParam();
    // Adds the line to the selected section with the value it already has
    // there (none for a new key) and writes the file; false when nothing
    // was added.
    bool AddLine(const QString& text);
    void NewListSection();
    void NewListItem();
    void NewNumberedLine();
    // Selects the first node after (down) or before the selected one whose
    // text holds the text, capitals counted; false when there is none.
    bool FindNode(const QString& text, bool down);
    void DeleteNode();
    void EditAsText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The tree view of the lines held, the root selected.
    void FillTree();
    void NodeSelected();
    TParamDescription Describe(const QString& key) const;
    void ShowValuePanel(const QString& text);
    void XButtonClick();
    // The value a pick list's choice makes of the shown one; empty when the
    // list was left without a choice.
    QString PickListValue(const QString& shown);
    void PickUser();
    // The company's files of the pick lists, opened at first use.
    TTopMan& Man();
    // The drop-down entries of the kinds filled from the data folder's files.
    QStringList FieldChoices(const char* table) const;
    QStringList PayrollNodeChoices() const;
    bool WriteFile();
    void Select(int section, int line);
    int CurrentSection() const;
    int CurrentLine() const;
    void ShowFindDialog();

    QString folder_;
    QString fileName_;
    QString rootText_;
    TParamFileTree tree_;
    TParamDescription description_;
    std::unique_ptr<TTopFile> descriptions_;
    // The pick lists and the company's files they show, made at first use.
    TTopMan* man_ = nullptr;
    TFokszamok* accountList_ = nullptr;
    TCikkLista* articleList_ = nullptr;
    TKontirLis* codeList_ = nullptr;
    TUgyfLis* partnerList_ = nullptr;
    QByteArray chosen_;
    bool building_ = false;
    bool knowledgeBase_ = false;
    QDialog* findDialog_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QRadioButton* findDown_ = nullptr;
};
