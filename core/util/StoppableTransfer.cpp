#include "StoppableTransfer.h"

#include "StopSignal.h"

namespace {

// How long one wait for the sockets lasts at most; libcurl's own timers shorten it.
const int kPollMs = 1000;

CURLcode RunUntilDoneOrStopped(CURLM* multi, const CStopSignal& stop)
{
    for (;;)
    {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running == 0)
            break;
        if (stop.IsRaised())
            return CURLE_ABORTED_BY_CALLBACK;
        if (curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (stop.IsRaised())
            return CURLE_ABORTED_BY_CALLBACK;
    }
    int left = 0;
    CURLMsg* message = curl_multi_info_read(multi, &left);
    return message != nullptr && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
}

}  // namespace

CURLcode PerformStoppableTransfer(CURL* curl)
{
    CStopSignal* stop = CStopSignal::OfCurrentThread();
    if (stop == nullptr)
        return curl_easy_perform(curl);
    CURLM* multi = curl_multi_init();
    if (multi == nullptr)
        return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    const int waker = stop->AddWaker([multi] { curl_multi_wakeup(multi); });
    if (waker != 0 && curl_multi_add_handle(multi, curl) == CURLM_OK)
    {
        result = RunUntilDoneOrStopped(multi, *stop);
        curl_multi_remove_handle(multi, curl);
    }
    // After this no raise reaches the multi handle any more.
    stop->RemoveWaker(waker);
    curl_multi_cleanup(multi);
    return result;
}
