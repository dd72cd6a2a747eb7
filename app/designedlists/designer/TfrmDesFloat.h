// "Eszköztár": the designer's tool window, kept above the other windows, with
// fifteen buttons that pass their numbers to the designer's format command.
// It stands in one row or one column, as the user registry's
// "FloatingHorizontal" says ("1" horizontal).
#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;
class QToolButton;

namespace designedlists {

class TfrmDesFloat : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDesFloat(QWidget* designer);
    ~TfrmDesFloat() override;

    void SetCommand(std::function<void(int number)> command) { command_ = std::move(command); }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal);
    QToolButton* Button(int number) const { return buttons_[number]; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Arrange();

    std::function<void(int number)> command_;
    QToolButton* buttons_[15] = {};
    bool horizontal_ = true;
};

} // namespace designedlists
