#pragma once

#include <QList>
#include <QString>

// The offline table of HTTP status codes and its search.
struct HTTPStatus {
    int id = 0;  // the status code
    QString name;
    QString description;
};

// The five classes 1xx to 5xx, in display order.
enum class StatusClass { informational, success, redirection, clientError, serverError };

struct StatusGroup {
    QString id;     // "1xx" … "5xx"
    QString title;  // "1xx Informational" …
    StatusClass statusClass = StatusClass::informational;
    QList<HTTPStatus> statuses;  // never empty in a returned group
};

// The 62 codes in ascending order.
const QList<HTTPStatus>& allStatuses();

// Whether a row passes the query: its code's digits contain the query exactly, or its name or
// description contain it ignoring case. An empty query passes everything; the query is not trimmed.
bool statusMatches(const HTTPStatus& status, const QString& query);

// The classes that hold at least one passing row, each with its passing rows in table order.
QList<StatusGroup> statusGroups(const QString& query);

// The class whose colour a code's badge takes; codes outside 100–599 take the informational grey.
StatusClass badgeClass(int code);

// "<n> codes", the same word for every n.
QString codeCountText(qsizetype count);
