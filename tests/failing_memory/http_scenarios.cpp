// SPDX-License-Identifier: MIT
// HTTP over a network in memory. A call either does all of its work or fails as its declaration
// says, with an exception of code 8 or for want of memory even for that; afterwards the same
// session serves the same request.
#include <quarnfc/internet.h>
#include <quarnfc/internet_file.h>

#include "tests/failing_memory/scenario.h"
#include "tests/net/memory_transport.h"

namespace failing {
namespace {

constexpr char kServer[] = "h.test";
constexpr DWORD kNotEnoughMemory = ERROR_NOT_ENOUGH_MEMORY;
constexpr DWORD kNoHandle = ERROR_INVALID_HANDLE;  // of a request that could not be opened

MemoryAnswer Answer(const std::string& status, std::vector<std::string> headers,
                    const std::string& body) {
  headers.insert(headers.begin(), "HTTP/1.1 " + status);
  return {headers, body, 7, 0};
}

MemoryAnswer Plain() {
  return Answer("200 OK",
                {"Content-Type: text/plain; charset=gb2312", "X-Long: a value of some size"},
                "the first line\nthe second line, which is longer\n");
}

// A session with what its servers will answer.
struct Client {
  Client() {
    network->answers = {Plain()};
    session = std::make_unique<CQNInternetSession>("an agent with quite a long name", 1, 1);
    connection.reset(
        session->GetHttpConnection(kServer, 8080, "a user", "a password of some size"));
  }

  ServedFromMemory network;
  std::unique_ptr<CQNInternetSession> session;
  std::unique_ptr<CQNHttpConnection> connection;
};

using File = std::unique_ptr<CQNHttpFile>;

File Open(Client& client, const char* verb) {
  return File(client.connection->OpenRequest(verb, "/a/path?and=a query", "http://h.test/referer",
                                             1, nullptr, "HTTP/1.1"));
}

std::string All(CQNHttpFile& file) {
  std::string text;
  char bytes[20];
  while (const unsigned int count = file.Read(bytes, sizeof(bytes))) text.append(bytes, count);
  return text;
}

std::string Get(Client& client) {
  const File file = Open(client, "GET");
  if (file == nullptr) return kFailed;
  file->SendRequest("X-Header: with a value of some size\r\n");
  return All(*file);
}

std::string OpenUrl(Client& client) {
  const File file(client.session->OpenURL("http://user:word@h.test:81/a/path?and=query#not"));
  return file == nullptr ? kFailed : All(*file) + Bytes(file->GetFileURL());
}

std::string Lines(Client& client) {
  const File file = Open(client, "GET");
  if (file == nullptr) return kFailed;
  file->SendRequest();
  if (file->SetReadBufferSize(10) == 0) return kFailed;
  std::string text;
  char line[16];
  while (file->ReadString(line, sizeof(line)) != nullptr) text += std::string(line) + "|";
  return text;
}

std::string Post(Client& client) {
  char body[] = "a body";
  const File file = Open(client, "POST");
  if (file == nullptr) return kFailed;
  file->SendRequest(nullptr, 0, body, 6);
  return All(*file) + client.network->requests.back().body;
}

std::string PostInPieces(Client& client) {
  const File file = Open(client, "POST");
  if (file == nullptr) return kFailed;
  file->SendRequestEx(9);
  if (file->SetWriteBufferSize(4) == 0) return kFailed;
  for (const char* piece : {"one", "two", "six"}) file->Write(piece, 3);
  file->Flush();
  if (file->EndRequest() == 0) return kFailed;
  return All(*file) + client.network->requests.back().body;
}

std::string Redirected(Client& client) {
  client.network->answers = {
      Answer("302 Found", {"Location: /another/place", "Set-Cookie: failing=memory; Max-Age=0"},
             ""),
      Plain()};
  const File file = Open(client, "GET");
  if (file == nullptr) return kFailed;
  file->SendRequest();
  return All(*file) + client.network->requests.back().head.target;
}

std::string Query(Client& client) {
  const File file = Open(client, "GET");
  if (file == nullptr) return kFailed;
  file->SendRequest();
  CQNString text;
  DWORD status = 0;
  if (file->QueryInfo(HTTP_QUERY_RAW_HEADERS_CRLF, text) == 0) return kFailed;
  if (file->QueryInfoStatusCode(status) == 0) return kFailed;
  return Bytes(text) + std::to_string(status);
}

std::string Options(Client& client) {
  char user[] = "another user with quite a long name";
  CQNHttpConnection& connection = *client.connection;
  if (connection.SetOption(INTERNET_OPTION_USERNAME, user, sizeof(user), 0) == 0) return kFailed;
  char text[100] = "";
  DWORD length = sizeof(text);
  if (connection.QueryOption(INTERNET_OPTION_USERNAME, text, &length) == 0) return kFailed;
  return text;
}

// A file that is destroyed with bytes that it cannot send any more.
std::string AbandonedPieces(Client& client) {
  const File file = Open(client, "POST");
  if (file == nullptr) return kFailed;
  file->SendRequestEx(9);
  if (file->SetWriteBufferSize(100) == 0) return kFailed;
  file->Write("abc", 3);
  return "abandoned";
}

struct Operation {
  const char* name;
  std::string (*run)(Client& client);
};

constexpr Operation kOperations[] = {{"GET", Get},
                                     {"OpenURL", OpenUrl},
                                     {"lines", Lines},
                                     {"POST", Post},
                                     {"POST in pieces", PostInPieces},
                                     {"a redirect", Redirected},
                                     {"queries", Query},
                                     {"options", Options},
                                     {"abandoned pieces", AbandonedPieces}};

// The result, or kFailed after an exception with one of the codes that memory explains.
std::string Result(Client& client, const Operation& operation) {
  try {
    return operation.run(client);
  } catch (CQNInternetException* thrown) {
    const std::unique_ptr<CQNInternetException> exception(thrown);
    const unsigned int code = exception->GetErrorCode();
    return code == kNotEnoughMemory || code == kNoHandle ? kFailed : "code " + std::to_string(code);
  }
}

Scenario RequestScenario(const Operation& operation) {
  return Edit(
      std::string("HTTP: ") + operation.name, [] { return std::make_unique<Client>(); },
      [&operation](Client& client) { return Result(client, operation); },
      [](Client& client) {
        client.network->answers = {Plain()};
        return Get(client);
      });
}

std::string OpenSession() {
  try {
    const CQNInternetSession session("an agent with quite a long name", 1, 3,
                                     "a.proxy.of.some.length:8080", "hosts of.the bypass");
    return "open";
  } catch (CQNInternetException* thrown) {
    const std::unique_ptr<CQNInternetException> exception(thrown);
    return exception->GetErrorCode() == kNotEnoughMemory ? kFailed : "another code";
  }
}

}  // namespace

Scenarios HttpScenarios() {
  Scenarios scenarios{Call("HTTP: a session", OpenSession)};
  for (const Operation& operation : kOperations) scenarios.push_back(RequestScenario(operation));
  return scenarios;
}

}  // namespace failing
