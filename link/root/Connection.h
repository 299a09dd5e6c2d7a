#pragma once
// CConnection: the model root's connection part: finding and opening the instrument (by the saved
// port names, else by a search the user agrees to), the handshake, local control, and the
// synchronisation that brings the instrument and the image into agreement on a connect. It owns
// the connection state: connected, announced, standalone, connecting, and which local-control
// setting a disconnect restores.
//
// Threads: Connect and Disconnect on the GUI thread (checked by the root); the flags are read from
// any thread.
#include <atomic>
#include <string>

#include "link/root/RootContext.h"
#include "platform/MIDIPort.h"

namespace N58237 {

class CStateStreams;

class CConnection {
 public:
  // Asked when a synchronisation on connect failed.
  static constexpr const char* kRetryQuestion =
      "If you lose data syncronization with the TESKA when \nstarting-up the editor, please check the following "
      "points.\n\n- If you're using a USB hub, try connecting the TESKA \ndirectly to a USB port on the computer "
      "itself "
      "to see whether it \nwill work.\n\n- Don't touch the keyboard or the mouse of your computer while \ndata is "
      "being "
      "sent or received.\n\nWhen you lose data synchronization, please perform the \"Receive \nAll\" function in the "
      "Editor's \"Utility\" menu in order to \nsynchronize the data between the editor and the \nhardware.\n\nRetry?";

  CConnection(RootContext& context, CStateStreams& streams) : m_context(context), m_streams(streams) {}
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;

  bool Connect(bool standalone, bool synchronise);
  // The first half of a disconnect: local control as it was before the connect, the ports closed.
  void RestoreLocalControlAndClose();
  // The connection flags cleared; answers whether there was a connection.
  bool MarkDisconnected();

  // The connected flag, traced.
  void SetConnected(bool connected);
  bool IsConnected() const { return m_connected; }
  // Marks the announcement made; true when it was made before.
  bool Announce() { return m_announced.exchange(true); }
  bool IsAnnounced() const { return m_announced; }
  bool IsStandalone() const { return m_standalone; }
  bool IsConnecting() const { return m_connecting; }
  void SetConnecting(bool connecting) { m_connecting = connecting; }
  // 0 nothing, 1 local control off again, 2 on again at the disconnect.
  int GetLocalControlRestore() const { return m_localControlRestore; }
  // Whether the port's WinMM device belongs to the maker's USB-MIDI driver.
  static bool IsVendorDriverPort(const MIDIPortDesc* port, bool isInput);
  const char* EditorCaption() const;

 private:
  int AskUser(const char* text, int buttonKind, int iconKind);
  void SendLocalControl(int value);
  bool LocalControlSwitchOn();
  void RunHandshake();
  // The steps of Connect: open the ports by their saved names or by a search; keep the names of
  // the ports opened and warn of a foreign driver; send or receive the whole memory (true when it
  // went through).
  bool OpenPorts(bool standalone, const std::string& inName, const std::string& outName);
  void KeepOpenedPortNames(const std::string& inName, const std::string& outName);
  bool SynchroniseOnConnect();

  RootContext& m_context;
  CStateStreams& m_streams;
  std::atomic<bool> m_connected{false};
  std::atomic<bool> m_announced{false};
  bool m_standalone = false;
  bool m_connecting = false;
  int m_localControlRestore = 0;
};

}  // namespace N58237
