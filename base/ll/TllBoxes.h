// Side panels the user closes with a small button: THuBox with a header band
// carrying the caption and the button, TXBox with a label, a bottom line and
// the button at its top right. Both ask their window before they hide.
#pragma once

#include <QGroupBox>

#include <functional>

class QLabel;
class QMenu;
class QToolButton;

class THuBox : public QGroupBox {
    Q_OBJECT
public:
    // Clearing allow keeps the box shown.
    using TOnBoxHide = std::function<void(THuBox* sender, bool& allow)>;

    explicit THuBox(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool ShowHeader() const { return showHeader_; }
    void SetShowHeader(bool value);
    bool HeaderBorder() const { return headerBorder_; }
    void SetHeaderBorder(bool value);
    // Drawn with the raised and sunken frame lines; without it one plain frame.
    bool Ctl3D = true;
    // Opens on a right click within the header band only.
    QMenu* PopupMenu = nullptr;
    TOnBoxHide OnBoxHide;

    QToolButton* CloseButton() const { return closeButton_; }
    // Where the content stands: below the header band, or higher without it.
    QRect ClientRect() const;
    // Where the caption is drawn; it ends where the close button begins.
    QRect CaptionRect() const;

    static constexpr int kHeaderHeight = 18;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CloseClicked();
    void ApplyClientRect();

    QString caption_;
    bool showHeader_ = true;
    bool headerBorder_ = true;
    QToolButton* closeButton_;
};

class TXBox : public QGroupBox {
    Q_OBJECT
public:
    // False keeps the box shown.
    using TOnBoxHideEvent = std::function<bool(TXBox* sender)>;

    explicit TXBox(QWidget* parent = nullptr);

    QString LabelText() const { return labelText_; }
    void SetLabelText(const QString& text);
    TOnBoxHideEvent OnBoxHide;

    QToolButton* CloseButton() const { return closeButton_; }
    QLabel* Label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CloseClicked();

    QString labelText_;
    QToolButton* closeButton_;
    QLabel* label_;
};
