// The code-and-name chooser of the article card: its article groups
// (FillGroups), its statistical numbers and its warehouses. The result byte
// tells how the list was left; the chosen code is the row's code.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <cstdint>
#include <functional>

class TTopFile;
class TXButton;
class TXListView;

class TCikkcsop_itj : public QDialog {
    Q_OBJECT
public:
    // The result byte: 3 made, 0 active, 1 chosen, 2 closed without a choice.
    enum : uint8_t { rsActive = 0, rsChosen = 1, rsClosed = 2, rsMade = 3 };

    explicit TCikkcsop_itj(QWidget* owner);

    TXListView* Lista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    uint8_t Result = rsMade;
    QByteArray ChosenCode;
    // Called after a choice, before the list closes.
    std::function<void()> OnChosen;

    // The caption and one row per valid article group (isz 9, stat above 0);
    // the file's own filter is the same afterwards.
    void FillGroups(const QString& caption, TTopFile& articles);
    // The caption and one row per valid statistical number (isz below 2).
    void FillStatNumbers(const QString& caption, TTopFile& articles);
    // The caption and one row per valid warehouse of the partner file.
    void FillWarehouses(const QString& caption, TTopFile& partners);
    // A row: code and name, as a newly made record joins the list.
    void AddRow(const QByteArray& code, const QString& name);

    void BtnRendbenClick();

protected:
    bool event(QEvent* event) override;

private:
    void FillArticles(const QString& caption, TTopFile& articles, const QString& filter);
};
