#include "forms/messages.h"

#include <QMessageBox>

#include "report/report_channel.h"
#include "vsk/app_info.h"

namespace vsk::forms {

namespace {

Presenter& presenter()
{
    static Presenter current;
    return current;
}

void showModal(const Message& message, QWidget* parent)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (message.icon == Icon::Information)
        icon = QMessageBox::Information;
    else if (message.icon == Icon::Warning)
        icon = QMessageBox::Warning;
    QMessageBox box(icon, message.title, message.text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void present(Icon icon, QWidget* parent, const QString& text, const QString& title)
{
    const Message message{icon, text, title.isEmpty() ? QString::fromUtf8(appinfo::title) : title};
    if (presenter())
        presenter()(message, parent);
    else
        showModal(message, parent);
}

}  // namespace

void setPresenter(Presenter replacement)
{
    presenter() = std::move(replacement);
}

void inform(QWidget* parent, const QString& text, const QString& title)
{
    present(Icon::Information, parent, text, title);
}

void warn(QWidget* parent, const QString& text, const QString& title)
{
    present(Icon::Warning, parent, text, title);
}

void notify(QWidget* parent, const QString& text, const QString& title)
{
    present(Icon::None, parent, text, title);
}

QString reportFailureText(const ReportError& error)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\nGrund: %2")
        .arg(QString::fromStdString(error.fileName()), QString::fromStdString(error.reason()));
}

}  // namespace vsk::forms
