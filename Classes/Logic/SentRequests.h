#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Plugin/Value.h"

/// How many requests have been sent or queued so far. Comparing it around a call tells whether the call sent one,
/// or whether its checks refused.
uint64_t sentRequestCount();

/// Runs the request and says whether it left: the managers' checks send nothing when they refuse.
template <class Request>
bool sends(Request&& request) {
    const uint64_t before = sentRequestCount();
    request();
    return sentRequestCount() != before;
}

/// How many requests have been asked for so far: those that went, and those that a spending request of the same
/// purchase, still waiting, held back. A wait learns from it which requests its tap asked for.
uint64_t askedRequestCount();
/// The commands of the requests asked for since `askedRequestCount()` read `first`, oldest first, whether they went
/// or were held back: a request held back is the waiting one's again, and its answer or refusal ends the wait. Only
/// the most recent few hundred are remembered: enough for a wait to learn which requests its own tap asked for.
std::vector<std::string> commandsAskedSince(uint64_t first);

/// How many of the server's frames the game has handled on its main thread. Each request carries the count, so
/// that a server can tell which of its answers the game had seen when it sent the request.
uint64_t handledFrameCount();
/// Counts a frame of the server as handled and frees the request that it answers, if any: the followed one that
/// `requests::answerOf` names, or the oldest of a command that no row follows whose answer's name the frame bears; on
/// the main thread, after the frame's handler has run.
void frameHandled(std::string_view replyCommand, const ValueMap& params = {});

namespace requests {

/// Whether a request may go out: false while a spending request (the table of `Classes/Constants/Names/
/// SpendingNames.h`) of the same purchase and target waits for its answer, for at most `kLongestWaitMs`, and not across
/// a lost connection. `number` is the request's place among those asked for (`askedRequestCount`). A request of a
/// followed command (that table's, or `kFollowed`) that may go is recorded until its answer; one of any other command
/// until a frame under its answer's name, for 30 seconds at most.
bool admit(std::string_view command, const ValueMap& params, uint64_t number);

/// A frame of the server as its request's answer: its command without the "e", and the target that it names, if
/// its row says where the reply names it.
struct Answer {
    std::string command;
    std::optional<std::string> target;
};
/// Reads what a frame answers; called where it arrives, before its parameters go to the handler. Nothing for a
/// frame that answers no followed command.
std::optional<Answer> answerOf(std::string_view replyCommand, const ValueMap& params);

/// The server has answered: frees the request that the answer is for. An answer that names its target frees the
/// oldest request of the command for that target, and one that names none the oldest of the command: the server
/// answers a connection's requests in order. A request whose wait has ended keeps its place until its answer, so that
/// a late answer frees nothing but it. Called on the main thread once the frame's handler has run.
void answered(const Answer& answer);

/// The frame whose handler the main thread runs next, by its name, answers this (nothing for a frame that answers no
/// followed command): what its handler posts is that answer. `frameHandled` ends it, through `frameOver`.
void answering(std::optional<Answer> answer, std::string_view frame = {});
void frameOver();
/// Whether the main thread handles a frame that answers neither a followed command nor one of `commands`: a push, or
/// another request's answer, which the server may send before the answer of the request that brought it.
bool handlesPushFor(const std::vector<std::string>& commands);

/// Whether the reply now being posted is the answer to one of the requests asked for with numbers from `first` to
/// before `last`, or to one that a request among them was held back for: false only while the main thread handles the
/// answer of a command among `commands` (for its target, if it names one) that is the oldest request's of another
/// tap, or of a command that is not among them (a wait that asked for none of the followed commands takes any). A
/// reply that names no target is so told apart from a late one to an earlier request of the same command, and a reply
/// that two commands post from the answer of the command that the wait did not ask for.
bool answersOwn(const std::vector<std::string>& commands, uint64_t first, uint64_t last);

/// The commands of the requests out that a request among those asked for with numbers from `first` to before `last`
/// was held back for: their answers and refusals are the held request's.
std::vector<std::string> commandsHeldBehind(uint64_t first, uint64_t last);

/// Whether a request among those asked for with numbers from `first` to before `last`, or one that a request among
/// them was held back for, is still out, waiting for its answer: a push that it brought is no answer.
bool awaitsAnswer(uint64_t first, uint64_t last);

/// When the guard lets go the requests asked for with numbers from `first` to before `last`, where all those of them
/// that are followed were held back: the end of the 30 seconds of the requests that held them, or a time past for
/// one answered, dropped or given up meanwhile. Nothing where one of them went, or none was held.
std::optional<int64_t> heldUntil(uint64_t first, uint64_t last);

/// Whether a refusal of `command`, which answers the oldest request of the command that is out, answers one of the
/// requests asked for with numbers from `first` to before `last`, or one that a request among them was held back
/// for. Called as the refusal arrives, before it frees its request; true where nothing of the command is out.
bool answersAny(std::string_view command, uint64_t first, uint64_t last);

/// The command of the followed request whose answer the main thread handles; nothing outside such a frame.
std::optional<std::string> answeredCommand();

/// A request as it was sent: its place among those asked for (`askedRequestCount` before it was asked for) and its
/// parameters.
struct Sent {
    uint64_t number = 0;
    ValueMap params;
};
/// The request that the reply or refusal now being posted answers, while the main thread handles a frame that
/// answers a followed command: the oldest of its command that is out (for its target, if it names one), whether its
/// wait is over or not. So a screen tells a late answer to its earlier request by what that request was about. Nothing
/// outside such a frame, or where none of the command is out.
std::optional<Sent> answeredRequest();

/// The waits of the requests asked for with numbers from `first` to before `last` are over: the requests among them
/// that went no longer hold back the next, though their answers keep their places. The busy mark's time-out, so that
/// the button that it gives back sends its next tap.
void giveUp(uint64_t first, uint64_t last);

/// Forgets every followed request that waits for its answer, as a client started afresh has none out.
void forgetPending();

/// Whether this refusal (`note::kLogicErrorMessage`, `note::kUserDataError`) answers a request of `command`.
bool refuses(const ValueMap& refusal, std::string_view command);

}  // namespace requests

/// The same, with what the frame answers read where it arrived.
void frameHandled(const std::optional<requests::Answer>& answer);
