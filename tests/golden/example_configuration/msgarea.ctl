% this MsgArea.Ctl was created by ZENOR
% ---------------------------------------------------------------------------

  MsgArea Netmail                     
    ACS   SysOp                       
    Desc  The IMAIL NetMail Area for Zenor Demo BBS
    Style *.MSG Net Pvt               
    Path  C:\MAX\MSG\NETMAIL
  End MsgArea                         


MsgDivisionBegin FIDO Normal fido FidoNet 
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
    Origin 2:2448/9999.0 2:2448/9999.1 Zenor Demo BBS
    Renum Max   500
    Renum Days  30
  End Area
  MsgArea TALK
    ACS                               10
    Tag   FIDO.GER.TALK
    Desc  German chat
    Style Squish Echo  Pub    
    Path  C:\MAX\MSG\GERTALK
    Origin 2:2448/9999.0 2:2448/9999.0 Zenor Demo BBS
    Renum Max   1000
    Renum Days  14
  End Area
 MsgDivisionEnd
 MsgDivisionBegin ENG
  MsgArea DEV
    ACS                               10
    Tag   FIDO.ENG.DEV
    Desc  Developers
    Style *.MSG  Echo  Pub    
    Path  C:\MAX\MSG\ENGDEV
    Origin 2:2448/9999.0 2:2448/9999.0 Zenor Demo BBS
    Renum Max   300
    Renum Days  60
  End Area
 MsgDivisionEnd
 MsgArea NEWS
   ACS                               10
         Override MESSAGE MSG_ENTER  100
         Override MESSAGE MSG_REPLY  100
         Override MESSAGE MSG_UPLOAD 100
   Tag   FIDO.NEWS
   Desc  FidoNet news
   Style Squish Echo  Pub    
   Path  C:\MAX\MSG\NEWS
   Origin 2:2448/9999.0 2:2448/9999.0 Zenor Demo BBS
   Renum Max   200
   Renum Days  7
 End Area
MsgDivisionEnd

MsgDivisionBegin LOCAL Normal local Board 
 MsgArea CHAT
   ACS                               10
   Tag   LOCAL.CHAT
   Desc  Local chat
   Style *.MSG  Local Pub Pvt
   Path  C:\MAX\MSG\CHAT
   Renum Max   500
   Renum Days  30
 End Area
 MsgArea SYSOP
   ACS                               100/8
   Tag   LOCAL.SYSOP
   Desc  Sysop only                                                  
   Style Squish Local Pub Pvt
   Path  C:\MAX\MSG\SYSOP
   Renum Max   100
   Renum Days  90
 End Area
MsgDivisionEnd


MsgDivisionBegin ZNET Normal znet ZyXEL     
 MsgArea ZNET_GER_TECH
   ACS                               20
   Tag   ZNET.GER.TECH
   Desc  ZyXEL technik (dt)
   Style Squish Echo  Pub     HighBit  
   Path  C:\MAX\MSG\ZNTECH
   Origin 39:170/301.0 39:170/301.0 Zenor Demo BBS
   Renum Max   500
   Renum Days  30
 End Area
 MsgArea ZNET_GER_FAX
   ACS                               20
   Tag   ZNET.GER.FAX
   Desc  ZyXEL fax
   Style Squish Echo  Pub    
   Path  C:\MAX\MSG\ZNFAX
   Origin 39:170/301.0 39:170/301.0 Zenor Demo BBS
   Renum Max   500
   Renum Days  30
 End Area
MsgDivisionEnd

MsgDivisionBegin INTL Normal intl Intl 
 MsgDivisionBegin ENG
  MsgArea CHAT
    ACS                               10
    Tag   /INTL/ENG/CHAT
    Desc  International chat
    Style Squish Echo  Pub    
    Path  C:\MAX\MSG\INTLCHAT
    Origin 2:2448/9999.0 2:2448/9999.0 Zenor Demo BBS
    Renum Max   500
    Renum Days  30
  End Area
  MsgArea TECH
    ACS                               10
    Tag   /INTL/ENG/TECH
    Desc  International tech
    Style Squish Echo  Pub    
    Path  C:\MAX\MSG\INTLTECH
    Origin 2:2448/9999.0 2:2448/9999.0 Zenor Demo BBS
    Renum Max   500
    Renum Days  30
  End Area
 MsgDivisionEnd
 MsgArea NET
   ACS                               10
   Tag   /INTL/NET
   Desc  Netmail copies
   Style Squish Net   Pvt    
   Path  C:\MAX\MSG\INTLNET
   Renum Max   500
   Renum Days  30
 End Area
MsgDivisionEnd
