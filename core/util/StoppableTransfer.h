// One libcurl transfer that a worker's stop request ends at once.
#pragma once
#include <curl/curl.h>

// Performs the transfer of curl. On a thread with a stop signal (CStopSignal) the signal
// wakes the wait for the server, so a raised signal ends the transfer at once
// (CURLE_ABORTED_BY_CALLBACK, as a progress callback's abort), and one raised before the
// transfer keeps it from starting. On other threads it is curl_easy_perform.
CURLcode PerformStoppableTransfer(CURL* curl);
