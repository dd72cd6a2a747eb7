// The "Súgó" menu of a window and the link to the knowledge-base program
// KBAS01: a running instance is asked through its local service (the socket
// "Kbas01" of the user's runtime folder, topic "DDEGo") to show a topic; otherwise the program is started with the
// topic on its command line (as an argument list, never through a shell).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

// The knowledge base's local service and its one topic. A request is one
// line "DDEGo", then one line with the macro (the topic; empty: just show).
inline const QString KnowledgeBaseService = QStringLiteral("Kbas01");
inline const QString KnowledgeBaseTopic = QStringLiteral("DDEGo");
// The service's socket: in the user's runtime folder, which only the user
// reaches, never the shared temporary folder, where anyone could listen
// under the name first and read the topics asked for.
QString KnowledgeBaseSocket();

class TBorvikaSugo : public QObject {
    Q_OBJECT
public:
    explicit TBorvikaSugo(QObject* parent = nullptr);

    QWidget* Form = nullptr;
    QString TopicId;

    // Notes the program and, with addMenu, extends the form's menu.
    void BuildHelpMenu(bool addMenu);
    QString ProgramPath() const { return programPath_; }
    bool ProgramExists() const { return programExists_; }
    QMenu* HelpMenu() const { return menu_; }

    // Context help for TopicId; without the knowledge base installed a
    // message says so.
    void Sugo();
    // The knowledge base without a topic.
    void Ismer();
    void Honlap();
    void Nevjegy();

    // The arguments KBAS01 is started with; with a topic, context help.
    QStringList Arguments(const QString& topic) const;
    // True when a running instance took the request.
    static bool SendToRunning(const QString& macro);

    // The home page and the about page belong to the manager form; start-up fills them.
    static std::function<void()>& HomePageHook();
    static std::function<void()>& AboutHook();

private:
    // A running instance takes the topic, else the program starts with it.
    void Open(const QString& topic);

    QString programPath_;
    bool programExists_ = false;
    QMenu* menu_ = nullptr;
};
