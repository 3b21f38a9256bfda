/*
 * Connects a receive filter that reports undecodable bodies to the log of the two cipherless TCP
 * clients. Each constructor hands its base a filter holding a callback to the client; the filter
 * calls it when a decode fails, and the client writes an error entry. The callback captures a raw
 * pointer to the client, so the socket must stop before the client goes.
 */
#include "framework/net/my_tcp_network_client.h"

namespace Vessa::Networking {

VESSA_DEFINE_ABSTRACT_TYPE(MyTcpNetworkClient, "Vessa.Networking.MyTcpNetworkClient", &TcpNetworkClient::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(MyLongTermTcpNetworkClient, "Vessa.Networking.MyLongTermTcpNetworkClient",
                           &LongTermTcpNetworkClient::StaticType())

std::shared_ptr<ObjectPackageInfo> MyVessaPackageFilter::MakePackage(NullableString key, Boxed body,
                                                                     NetworkDeliveryMethods method,
                                                                     std::int32_t channel) {
  return std::make_shared<MyObjectPackageInfo>(std::move(key), std::move(body), method, channel);
}

void MyVessaPackageFilter::OnDecodeFailed() {
  // An empty std::function throws when called, so a filter built without a callback skips the
  // report.
  if (decodeFailed_) decodeFailed_();
}

// The filter's log hook reaches the client's log only from the socket's
// thread, which each class below stops in its own destructor.
MyTcpNetworkClient::MyTcpNetworkClient(PacketFormats format, bool compressed, bool logEvent, bool queueAction)
    : TcpNetworkClient(format, compressed, nullptr, logEvent, queueAction,
                       std::make_unique<MyVessaPackageFilter>([this] { LogDecodeFailed(); })) {}

// Stopping here, not in a base destructor, keeps LogDecodeFailed and the overrides of this class
// callable until the socket thread is done.
MyTcpNetworkClient::~MyTcpNetworkClient() { StopSocket(); }

void MyTcpNetworkClient::LogDecodeFailed() {
  AddLog(LogMessageType::Error, Boxed(std::string(MyVessaPackageFilter::DecodeFailedText)));
}

MyLongTermTcpNetworkClient::MyLongTermTcpNetworkClient(PacketFormats format, bool compressed, bool logEvent,
                                                       bool queueAction)
    : LongTermTcpNetworkClient(format, compressed, nullptr, logEvent, queueAction,
                               std::make_unique<MyVessaPackageFilter>([this] { LogDecodeFailed(); })) {}

MyLongTermTcpNetworkClient::~MyLongTermTcpNetworkClient() { StopSocket(); }

void MyLongTermTcpNetworkClient::LogDecodeFailed() {
  AddLog(LogMessageType::Error, Boxed(std::string(MyVessaPackageFilter::DecodeFailedText)));
}

}  // namespace Vessa::Networking
