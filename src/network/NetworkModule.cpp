#include "network/QtHttpClient.h"

// The one entry point the program looks up after loading this module.
extern "C" Q_DECL_EXPORT HttpClient* farrowby_create_http_client() { return new QtHttpClient; }
