/*
 * Holds a fixed table of HTTP status codes, built once on first use, and filters it by a search
 * query into groups for display. allStatuses owns the table and statusMatches judges one row.
 * statusGroups walks the class ranges of kClasses in order and, for each range, scans the whole
 * table and keeps the passing rows. badgeClass uses the same ranges to pick a colour class for a
 * single code. Apart from the static table and the constant class list, no state is shared.
 */
#include "tools/developer-reference/engine/HttpStatusCodes.h"

#include "common/Unicode.h"

namespace {

// Descriptions avoid digits on purpose: a digit in one would make a code search find rows that
// have nothing to do with that code.
QList<HTTPStatus> makeTable()
{
    // Converts the null-terminated UTF-16 literals into QStrings so each row is a self-contained
    // HTTPStatus; the order of the list below is the order every group keeps.
    auto row = [](int code, const char16_t* name, const char16_t* description) {
        return HTTPStatus{code, QString::fromUtf16(name), QString::fromUtf16(description)};
    };
    // Rows are written in ascending code order and statusGroups never sorts, so a row placed out
    // of order here would show out of order inside its class group.
    return {
        row(100, u"Continue", u"The server has received the request headers and the client should proceed."),
        row(101, u"Switching Protocols", u"The server agrees to switch to the protocol the client asked for in its Upgrade header."),
        row(102, u"Processing", u"The server has accepted the request and is still working on it, so no response is available yet."),
        row(103, u"Early Hints", u"Used to return some response headers before final HTTP message."),
        row(200, u"OK", u"The request succeeded and the response carries the requested result."),
        row(201, u"Created", u"The request succeeded and a new resource was created as a result."),
        row(202, u"Accepted", u"The request was accepted for processing, but the processing has not been completed."),
        row(203, u"Non-Authoritative Information", u"The request succeeded, but a transforming proxy changed the returned headers or content."),
        row(204, u"No Content", u"The request succeeded and there is no content to send in the response body."),
        row(205, u"Reset Content", u"The request succeeded and the client should reset the document view that sent it."),
        row(206, u"Partial Content", u"The server is delivering only the part of the resource that the client's Range header asked for."),
        row(207, u"Multi-Status", u"The body holds several separate status reports for a WebDAV request on multiple resources."),
        row(208, u"Already Reported", u"The members of a WebDAV binding were already listed earlier in this response and are not repeated."),
        row(226, u"IM Used", u"The server fulfilled the request and the response is the result of instance manipulations applied to the resource."),
        row(300, u"Multiple Choices", u"The request has more than one possible response and the client should choose one of them."),
        row(301, u"Moved Permanently", u"The resource has been given a new permanent address, named in the Location header."),
        row(302, u"Found", u"The resource is temporarily available at a different address, named in the Location header."),
        row(303, u"See Other", u"The response to the request can be found at another address with a GET request."),
        row(304, u"Not Modified", u"The resource has not changed since the version the client already holds in its cache."),
        row(305, u"Use Proxy", u"The resource must be accessed through the proxy given in the response; now deprecated."),
        row(307, u"Temporary Redirect", u"The resource is temporarily elsewhere and the request should be repeated there with the same method."),
        row(308, u"Permanent Redirect", u"The resource has moved for good and the request should be repeated there with the same method."),
        row(400, u"Bad Request", u"The server cannot process the request because it is malformed or otherwise invalid."),
        row(401, u"Unauthorized", u"Similar to 403 Forbidden, but specifically for use when authentication is required and has failed or not yet been provided."),
        row(402, u"Payment Required", u"Reserved for future use, sometimes returned when a payment is needed before access is granted."),
        row(403, u"Forbidden", u"The server understood the request but refuses to authorize it."),
        row(404, u"Not Found", u"The server cannot find the requested resource."),
        row(405, u"Method Not Allowed", u"The request method is known to the server but not supported by the target resource."),
        row(406, u"Not Acceptable", u"The server cannot produce a response matching the list of acceptable values in the request's headers."),
        row(407, u"Proxy Authentication Required", u"The client must first authenticate itself with the proxy."),
        row(408, u"Request Timeout", u"The server timed out waiting for the request to arrive in full."),
        row(409, u"Conflict", u"The request conflicts with the current state of the target resource."),
        row(410, u"Gone", u"The resource is no longer available at the server and no forwarding address is known."),
        row(411, u"Length Required", u"The server refuses the request because it has no Content-Length header."),
        row(412, u"Precondition Failed", u"One or more conditions in the request headers did not hold on the server."),
        row(413, u"Content Too Large", u"The request is larger than the server is willing or able to process."),
        row(414, u"URI Too Long", u"The address the client asked for is longer than the server is willing to interpret."),
        row(415, u"Unsupported Media Type", u"The request's content is in a format that the server does not support."),
        row(416, u"Range Not Satisfiable", u"The range given in the request's Range header cannot be served from the resource."),
        row(417, u"Expectation Failed", u"The server cannot meet the requirement given in the request's Expect header."),
        row(418, u"I'm a Teapot", u"This code was defined in 1998 as one of the traditional IETF April Fools' jokes."),
        row(421, u"Misdirected Request", u"The request was sent to a server that is not able to produce a response for it."),
        row(422, u"Unprocessable Content", u"The request is well-formed but its instructions could not be followed because of semantic errors."),
        row(423, u"Locked", u"The resource that is being accessed is locked."),
        row(424, u"Failed Dependency", u"The request failed because it depended on another request that failed."),
        row(425, u"Too Early", u"The server is unwilling to risk processing a request that might be replayed."),
        row(426, u"Upgrade Required", u"The server refuses the request over the current protocol and asks the client to upgrade to another."),
        row(428, u"Precondition Required", u"The server requires the request to be conditional, to prevent lost updates."),
        row(429, u"Too Many Requests", u"The client has sent too many requests in a given amount of time."),
        row(431, u"Request Header Fields Too Large", u"The server refuses the request because its header fields are too large."),
        row(451, u"Unavailable For Legal Reasons", u"The resource cannot be provided because of a legal demand, such as a government censorship order."),
        row(500, u"Internal Server Error", u"A generic error message, given when an unexpected condition was encountered and no more specific message is suitable."),
        row(501, u"Not Implemented", u"The server does not support the functionality needed to fulfil the request."),
        row(502, u"Bad Gateway", u"The server, acting as a gateway or proxy, received an invalid response from the upstream server."),
        row(503, u"Service Unavailable", u"The server is not ready to handle the request, usually because it is overloaded or down for maintenance."),
        row(504, u"Gateway Timeout", u"The server, acting as a gateway or proxy, did not get a response from the upstream server in time."),
        row(505, u"HTTP Version Not Supported", u"The server does not support the HTTP version used in the request."),
        row(506, u"Variant Also Negotiates", u"The server has a configuration error: the chosen variant is itself set up to negotiate content."),
        row(507, u"Insufficient Storage", u"The server is unable to store the representation needed to complete the request."),
        row(508, u"Loop Detected", u"The server detected an infinite loop while processing a WebDAV request."),
        row(510, u"Not Extended", u"Further extensions to the request are required for the server to fulfil it."),
        row(511, u"Network Authentication Required", u"The client needs to authenticate to gain network access, as at a captive portal."),
    };
}

// One display class: id and title are UTF-16 literals converted only when a group is built, and
// first..last is an inclusive code range.
struct ClassInfo {
    const char16_t* id;
    const char16_t* title;
    StatusClass statusClass;
    int first;
    int last;
};

// The ranges are contiguous and in display order. statusGroups emits groups in this order, and
// badgeClass takes the first range holding a code; for example, 404 falls in 400..499 and gets
// clientError.
constexpr ClassInfo kClasses[] = {
    {u"1xx", u"1xx Informational", StatusClass::informational, 100, 199},
    {u"2xx", u"2xx Success", StatusClass::success, 200, 299},
    {u"3xx", u"3xx Redirection", StatusClass::redirection, 300, 399},
    {u"4xx", u"4xx Client Errors", StatusClass::clientError, 400, 499},
    {u"5xx", u"5xx Server Errors", StatusClass::serverError, 500, 599},
};

// foldedQuery must already be folded, because only the text is folded here; the caller can then
// fold the query once and test it against several fields.
bool containsIgnoringCase(const QString& text, const QString& foldedQuery)
{
    return unicode::caseFold(text).contains(foldedQuery);
}

}  // namespace

const QList<HTTPStatus>& allStatuses()
{
    // Function-local static, so it is built on the first call, and the language makes concurrent
    // first calls build it only once; the returned reference stays valid for the rest of the
    // program.
    static const QList<HTTPStatus> table = makeTable();
    return table;
}

bool statusMatches(const HTTPStatus& status, const QString& query)
{
    // With an empty query every row passes, so statusGroups returns each class that has any rows
    // at all.
    if (query.isEmpty())
        return true;
    // The code is matched as decimal text by substring, not by value: "04" matches 204, 304, 404
    // and 504, and "4" matches every code containing that digit.
    if (QString::number(status.id).contains(query))
        return true;
    const QString folded = unicode::caseFold(query);
    return containsIgnoringCase(status.name, folded) || containsIgnoringCase(status.description, folded);
}

QList<StatusGroup> statusGroups(const QString& query)
{
    QList<StatusGroup> groups;
    // The outer loop is over classes and the inner over the full table, so each row is
    // range-checked once per class. Because && short-circuits, statusMatches runs only for rows
    // inside the range.
    for (const ClassInfo& info : kClasses) {
        // The group starts with no statuses and fills in table order.
        StatusGroup group{QString::fromUtf16(info.id), QString::fromUtf16(info.title), info.statusClass, {}};
        for (const HTTPStatus& status : allStatuses()) {
            if (status.id >= info.first && status.id <= info.last && statusMatches(status, query))
                group.statuses.append(status);
        }
        // Classes with no passing row are dropped: "teapot" yields a single 4xx group holding only
        // 418, and a query that matches nothing yields an empty list.
        if (!group.statuses.isEmpty())
            groups.append(std::move(group));
    }
    return groups;
}

StatusClass badgeClass(int code)
{
    // The first range containing the code wins; 99 or 600 match no range and fall through.
    for (const ClassInfo& info : kClasses) {
        if (code >= info.first && code <= info.last)
            return info.statusClass;
    }
    // Anything outside 100..599, including 0 and negative codes, reaches this line.
    return StatusClass::informational;
}

QString codeCountText(qsizetype count)
{
    // Plain concatenation: 3 gives "3 codes" and 0 gives "0 codes".
    return QString::number(count) + QStringLiteral(" codes");
}
