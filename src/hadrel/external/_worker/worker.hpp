// hadrel.external._worker: jobs sent to the platform's workers, their failure
// mapping, worker sessions that pin a series of jobs to one bound worker, and
// the proxies that turn attribute chains into calls over a session.
//
// Bodies look module names up when they run (`name(...)`), so that a test's
// patch of a helper, a constant or the clock wins.
#pragma once

#include <functional>
#include <string>

#include "kit/kit.hpp"

namespace hadrel::external::_worker {

// The module's names, in declaration order.
void define_failure_mapping(const kit::Module& module);  // error types, _raise_for_status
void define_transport(const kit::Module& module);        // _content_size ... _worker_poll_wait_times
void define_worker_job(const kit::Module& module);
void define_worker_session(const kit::Module& module);
void define_proxies(const kit::Module& module);

// __enter__ opens and yields the instance, __exit__ closes and lets the block's error go on.
void add_with_block(kit::ClassBuilder& cls);

// The module's attribute `attribute`, looked up now.
py::object name(const char* attribute);

// Every request of the worker API gives up after this many seconds.
constexpr int kRequestTimeout = 10;

// The authorization header for the job token, then the user-agent header.
py::dict request_headers(py::handle job_token);

// The job token of the running platform job; EnvironmentError outside a job.
py::object required_job_token();

int status_of(py::handle response);

// _WorkerJob._map_response: the result of a terminal job reply, or its error.
py::object map_job_response(py::handle job, py::handle response_data);

// Polls `url` with the worker wait schedule while less than `timeout` seconds
// have passed. `settle` gets each 200 reply and returns the outcome, or a null
// object to keep polling; any other status goes to _raise_for_status. Waits
// above zero are logged as `waiting` + the wait + " seconds to retry...".
// Returns a null object when the time ran out.
py::object poll(py::handle url, py::handle headers, py::handle timeout, const char* waiting,
                const std::function<py::object(py::handle response)>& settle);

}  // namespace hadrel::external::_worker
