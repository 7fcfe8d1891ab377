% this MsgArea.Ctl was created by ZENOR
% ---------------------------------------------------------------------------

  MsgArea Netmail                     
    ACS   SysOp                       
    Desc  The IMAIL NetMail Area for Test BBS
    Style *.MSG Net Pvt               
    Path  C:\MAX\MSG\NETMAIL
  End MsgArea                         


MsgDivisionBegin FIDO Echomail 
 MsgDivisionBegin GER
  MsgArea SYSOP
    ACS                               10
          Override MESSAGE MSG_ENTER  20
          Override MESSAGE MSG_REPLY  20
          Override MESSAGE MSG_UPLOAD 20
    Tag   FIDO.GER.SYSOP
    Desc  German sysops (dt)
    Style Squish Echo  Pub     ReadOnly  HighBit  
    Path  C:\MAX\MSG\GERSYSOP
    Origin 2:999/100.0 2:999/100.1 Test BBS
    Renum Max   500
    Renum Days  30
  End Area
  MsgArea TALK
    ACS                               10
    Tag   FIDO.GER.TALK
    Desc  German chat
    Style Squish Echo  Pub    
    Path  C:\MAX\MSG\GERTALK
    Origin 2:999/100.0 2:999/100.0 Test BBS
    Renum Max   1000
    Renum Days  14
  End Area
 MsgDivisionEnd
 MsgDivisionBegin ENG
  MsgArea DEV
    ACS                               20
    Tag   FIDO.ENG.DEV
    Desc  English developers
    Style *.MSG  Echo  Pub    
    Path  C:\MAX\MSG\ENGDEV
    Origin 2:999/100.0 2:999/100.0 Test BBS
    Renum Max   300
    Renum Days  60
  End Area
 MsgDivisionEnd
 MsgArea NEWS
   ACS                               10
   Tag   FIDO.NEWS
   Desc  FidoNet news
   Style Squish Echo  Pub    
   Path  C:\MAX\MSG\NEWS
   Origin 2:999/100.0 2:999/100.0 Test BBS
   Renum Max   1000
   Renum Days  14
 End Area
MsgDivisionEnd

MsgDivisionBegin INTL International 
 MsgDivisionBegin GER
  MsgArea SYSOP
    ACS                               10
          Override MESSAGE MSG_ENTER  20
          Override MESSAGE MSG_REPLY  20
          Override MESSAGE MSG_UPLOAD 20
    Tag   /X/GER/SYSOP
    Desc  German sysops (dt)
    Style Squish Echo  Pub     ReadOnly  HighBit  
    Path  C:\MAX\MSG\GERSYSOP
    Origin 2:999/100.0 2:999/100.1 Test BBS
    Renum Max   500
    Renum Days  30
  End Area
  MsgArea TALK
    ACS                               10
    Tag   /X/GER/TALK
    Desc  German chat
    Style Squish Echo  Pub    
    Path  C:\MAX\MSG\GERTALK
    Origin 2:999/100.0 2:999/100.0 Test BBS
    Renum Max   1000
    Renum Days  14
  End Area
 MsgDivisionEnd
 MsgDivisionBegin ENG
  MsgArea DEV
    ACS                               20
    Tag   /X/ENG/DEV
    Desc  English developers
    Style *.MSG  Echo  Pub    
    Path  C:\MAX\MSG\ENGDEV
    Origin 2:999/100.0 2:999/100.0 Test BBS
    Renum Max   300
    Renum Days  60
  End Area
 MsgDivisionEnd
 MsgArea NEWS
   ACS                               10
   Tag   /X/NEWS
   Desc  FidoNet news
   Style Squish Echo  Pub    
   Path  C:\MAX\MSG\NEWS
   Origin 2:999/100.0 2:999/100.0 Test BBS
   Renum Max   1000
   Renum Days  14
 End Area
MsgDivisionEnd
