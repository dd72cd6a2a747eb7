#include "base/grids/PickListProtocol.h"

#include "base/controls/TSuperIO.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A pick-list form: a list (here a line edit stands for its grid) and its exit code.
class PickForm : public QWidget {
    Q_OBJECT
public:
    PickForm()
    {
        auto* layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        grid = new QLineEdit(this);
        layout->addWidget(other);
        layout->addWidget(grid);
        new TPickListProtocol(this, [this]() -> uint8_t& { return exitCode; }, grid, true);
    }
    uint8_t exitCode = 9;
    QLineEdit* other;
    QLineEdit* grid;
};

class PickListProtocolTest : public WidgetTest {
protected:
    void Activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(PickListProtocolTest, ExitCodeTellsHowTheListWasLeft)
{
    QWidget caller;
    caller.show();
    Activate(caller);
    SIOEditing() = true;

    PickForm form;
    ShowActive(form);
    EXPECT_EQ(form.exitCode, plNone);
    EXPECT_TRUE(form.grid->hasFocus());
    EXPECT_FALSE(SIOEditing());

    Activate(caller);
    EXPECT_EQ(form.exitCode, plLeft);
    EXPECT_TRUE(SIOEditing());
    EXPECT_FALSE(TakePickListChoice(form.exitCode));
    EXPECT_EQ(form.exitCode, plLeft);

    Activate(form);
    EXPECT_EQ(form.exitCode, plNone);
    form.exitCode = plChosenByClick;
    Activate(caller);
    EXPECT_EQ(form.exitCode, plChosenByClick);
    EXPECT_TRUE(TakePickListChoice(form.exitCode));
    EXPECT_EQ(form.exitCode, plNone);

    Activate(form);
    form.close();
    EXPECT_EQ(form.exitCode, plClosed);
}

// An activation that arrives late, after the list was chosen from and
// hidden, keeps the choice for the caller.
TEST_F(PickListProtocolTest, ALateActivationOfTheHiddenListKeepsTheChoice)
{
    PickForm form;
    ShowActive(form);
    form.exitCode = plChosen;
    form.hide();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    EXPECT_EQ(form.exitCode, plChosen);
    EXPECT_TRUE(TakePickListChoice(form.exitCode));
}

TEST_F(PickListProtocolTest, OnlyTheChoicesAreTaken)
{
    const struct { uint8_t Code; bool Taken; uint8_t After; } cases[] = {
        {plNone, false, plNone}, {plChosen, true, plNone}, {plClosed, false, plClosed},
        {plLeft, false, plLeft}, {plChosenByClick, true, plNone}};
    for (const auto& c : cases) {
        uint8_t code = c.Code;
        EXPECT_EQ(TakePickListChoice(code), c.Taken) << int(c.Code);
        EXPECT_EQ(code, c.After) << int(c.Code);
    }
}

// A form whose exit code goes with its own destructor, as the program's
// pick lists keep theirs: the events QWidget's destructor still sends (hiding,
// deactivation) never reach it.
class GoneForm : public PickForm {
    Q_OBJECT
public:
    GoneForm(bool& gone, int& lateCalls) : gone_(gone)
    {
        new TPickListProtocol(this, [this, &gone, &lateCalls]() -> uint8_t& {
            if (gone)
                ++lateCalls;
            return exitCode;
        }, grid, true);
    }
    ~GoneForm() override { gone_ = true; }

private:
    bool& gone_;
};

TEST_F(PickListProtocolTest, AFormBeingDestroyedNoLongerReachesItsExitCode)
{
    bool gone = false;
    int lateCalls = 0;
    SIOEditing() = true;
    auto* form = new GoneForm(gone, lateCalls);
    ShowActive(*form);
    EXPECT_FALSE(SIOEditing());
    delete form;
    EXPECT_TRUE(gone);
    EXPECT_EQ(lateCalls, 0);
    // The calling window's editing state is back.
    EXPECT_TRUE(SIOEditing());
}

}  // namespace

#include "PickListProtocol_test.moc"
