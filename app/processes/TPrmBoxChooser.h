// The process manager's selection mode in its least form: the process tree
// the user may see, every box with a check box; "&Rendben" hands back the
// ticked boxes. The parameter editor's box setting takes its boxes here.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QTreeWidget;
class TTopFile;
class TXButton;

namespace processes {

struct TChosenBox {
    int32_t Number = 0;
    QString Name;
};

class TPrmBoxChooser : public QDialog {
public:
    TPrmBoxChooser(QWidget* parent, TTopFile* profej, int userNumber);

    // The ticked boxes in tree order.
    std::vector<TChosenBox> Ticked() const;

    QTreeWidget* Tree;
    TXButton* BtnRendben;
    TXButton* BtnPardon;
};

// Shows the chooser; false when it is left without "&Rendben".
bool ChooseProcessBoxes(QWidget* parent, TTopFile* profej, int userNumber, std::vector<TChosenBox>& boxes);

} // namespace processes
