/*
 * Registers a handler that turns each window message posted by a document into a deferred request,
 * its code counted from the first user message, and queues it.
 */
#include "document/posted_requests.h"

#include "foundation/deferred_request_codes.h"

namespace tally {

void ServePostedRequests(TStMediator& parentBus, TDeferredRequestQueue& queue,
                         const TEvent<TOsMsgVariables, TNoRecord>& event) {
    parentBus.Add(event, [&queue](const TOsMsgVariables* message) {
        // A missing message posts nothing.
        if (message != nullptr) {
            queue.Post({message->MessageNumber - requests::kFirstUserMessage, message->FirstParam,
                        message->SecondParam});
        }
    });
}

}  // namespace tally
