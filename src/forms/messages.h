#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace vsk {
class ReportError;
}

namespace vsk::forms {

enum class Icon { None, Information, Warning };

struct Message {
    Icon icon;
    QString text;
    QString title;
};

// Shows a message and returns when the user has closed it. Tests install a recorder.
using Presenter = std::function<void(const Message&, QWidget* parent)>;
void setPresenter(Presenter presenter);  // an empty presenter restores the modal message box

// The modal message box with one OK button; a message without a title of its own carries the application title.
void inform(QWidget* parent, const QString& text, const QString& title = {});
void warn(QWidget* parent, const QString& text, const QString& title = {});
void notify(QWidget* parent, const QString& text, const QString& title = {});

// "Die Datei ... konnte nicht gespeichert werden." with the system's reason.
QString reportFailureText(const ReportError& error);

}  // namespace vsk::forms
